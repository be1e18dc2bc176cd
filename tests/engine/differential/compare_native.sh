#!/bin/sh
# The differential corpus's outcomes of a cross build's engine_corpus, on
# the reference and on the portable backend, byte for byte those of the
# native build's on the same backend.
#   compare_native.sh NATIVE-ENGINE-CORPUS FOLDER EMULATOR... ENGINE-CORPUS
set -eu
native=$1 folder=$2
shift 2
mkdir -p "$folder"
failed=0
for engine in reference portable; do
  "$native" outcomes 100000 "$engine" >"$folder/$engine.native"
  "$@" outcomes 100000 "$engine" >"$folder/$engine.cross"
  if cmp -s "$folder/$engine.native" "$folder/$engine.cross"; then
    echo "same: $engine, $(wc -l <"$folder/$engine.native") conversions"
  else
    echo "DIFFERENT: $engine"
    diff "$folder/$engine.native" "$folder/$engine.cross" | head -n 20 || true
    failed=1
  fi
done
exit "$failed"
