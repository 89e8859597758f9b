# Sourced by ./test.sh and scripts/fresh-machine.sh: runs named stages and,
# at the end, prints how long each took, passed or not.
stage_names=()
stage_seconds=()

# stage NAME COMMAND...: runs one stage and notes how long it took; a stage
# that fails keeps -1, which the report shows as failed.
stage() {
  local name=$1 start=$SECONDS
  shift
  stage_names+=("$name")
  stage_seconds+=(-1)
  "$@"
  stage_seconds[-1]=$((SECONDS - start))
}

# report_stages TITLE: the table of stages and the whole run's time.
report_stages() {
  echo "--- $1 ---"
  local i
  for i in "${!stage_names[@]}"; do
    if [ "${stage_seconds[i]}" -lt 0 ]; then
      printf '%-28s failed\n' "${stage_names[i]}"
    else
      printf '%-28s %3d:%02d\n' "${stage_names[i]}" $((stage_seconds[i] / 60)) $((stage_seconds[i] % 60))
    fi
  done
  printf '%-28s %3d:%02d\n' total $((SECONDS / 60)) $((SECONDS % 60))
}
