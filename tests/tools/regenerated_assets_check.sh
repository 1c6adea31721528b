#!/bin/sh
# regenerated_assets_check.sh SOURCE SCRATCH TOOL OPTION OUTPUT [COMPARED...]
#
# Runs the generator tools/TOOL with OPTION pointing at SCRATCH/OUTPUT (a folder or a file
# below the source root, mirrored in SCRATCH), then requires each COMPARED path (OUTPUT when
# none is given) to be in SCRATCH exactly as it is committed: the same files, byte for byte,
# and no committed file the generator no longer writes (READMEs aside).
set -eu
source=$1 scratch=$2 tool=$3 option=$4 output=$5
shift 5
[ $# -gt 0 ] || set -- "$output"

rm -rf "$scratch"
mkdir -p "$(dirname "$scratch/$output")"
PYTHONDONTWRITEBYTECODE=1 python3 "$source/tools/$tool" "$option" "$scratch/$output" >/dev/null

status=0
for compared in "$@"; do
  if [ -d "$source/$compared" ]; then
    diff -r -q -x README.md "$scratch/$compared" "$source/$compared" || status=1
  else
    cmp "$scratch/$compared" "$source/$compared" || status=1
  fi
done
[ $status -eq 0 ] && echo "$tool regenerates $* exactly"
exit $status
