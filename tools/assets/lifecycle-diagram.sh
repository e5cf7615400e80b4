#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Remakes docs/lifecycle.svg, the sequence diagram of the engine's stack
# operations, from docs/lifecycle.puml. Needs PlantUML (apt-get install plantuml).
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v plantuml >/dev/null; then
    echo "lifecycle-diagram.sh: needs PlantUML (apt-get install plantuml)" >&2
    exit 1
fi
plantuml -tsvg -failfast2 docs/lifecycle.puml
echo "made docs/lifecycle.svg"
