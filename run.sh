#!/usr/bin/env bash
# Installs what is missing, builds and starts Kestrova.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
exec build/launcher/linux/kestrova "$@"
