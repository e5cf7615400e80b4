#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Remakes the documents' diagrams: docs/architecture.svg, the picture of the
# tree's layers, from docs/architecture.dot with graphviz, and
# docs/lifecycle.svg, the engine's stack operations, from docs/lifecycle.puml
# with PlantUML. Installs both if missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup/install-deps.sh diagrams
dot -Tsvg docs/architecture.dot -o docs/architecture.svg
plantuml -tsvg -failfast2 docs/lifecycle.puml
echo "made docs/architecture.svg and docs/lifecycle.svg"
