#!/usr/bin/env bash
# Runs the document reader's fuzz target once on a document whose element carries 80,000
# attributes, in a folder of its own that it removes afterwards. Production refuses such a
# document in one linear pass before parsing; the target must too, well within its timeout.
# Usage: attribute_flood.sh <fuzzer>
set -euo pipefail
FUZZER=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
{
  printf '<Pessoa xmlns="http://tempuri.org/amostras"'
  seq -f ' a%g=""' 1 80000 | tr -d '\n'
  printf '/>'
} >"$WORK/attribute-flood.xml"
"$FUZZER" -timeout=10 -artifact_prefix="$WORK/" "$WORK/attribute-flood.xml"
