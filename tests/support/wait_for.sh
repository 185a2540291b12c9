# Sourced by the test wrappers: wait_for WHAT PID LOG CONDITION... polls CONDITION (a
# command) until it holds, giving up when the process PID has ended or ten seconds passed,
# then printing WHAT did not start and its log.
wait_for() {
    what=$1 pid=$2 log=$3
    shift 3
    i=0
    until "$@"; do
        i=$((i + 1))
        if [ "$i" -gt 200 ] || ! kill -0 "$pid" 2>/dev/null; then
            echo "$what did not start:" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.05
    done
}
