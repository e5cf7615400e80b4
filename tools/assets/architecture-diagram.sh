#!/usr/bin/env bash
# SPDX-License-Identifier: Zlib
# Remakes docs/architecture.svg, the picture of the tree's layers, from
# docs/architecture.dot with graphviz (installed if missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
tools/setup/install-deps.sh diagram
dot -Tsvg docs/architecture.dot -o docs/architecture.svg
echo "made docs/architecture.svg"
