#!/usr/bin/env bash
# Start-up and idle memory of the program against a minimal Qt Widgets main
# window of the sign-on window's size and a minimal dialog (publ_janela_minima),
# on a virtual X display: the wall time from the start of the process to the first paint
# of its window reaching the screen, and the memory after two seconds idle
# (VmHWM, the peak resident set; VmRSS, the resident set). Medians of N runs.
#   bash bench/arranque.sh [build folder] [runs]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
casa=$(mktemp -d)
trap 'rm -rf "$casa"' EXIT
export HOME=$casa XDG_CONFIG_HOME=$casa/config XDG_DATA_HOME=$casa/data XDG_RUNTIME_DIR=$casa/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LOGGING_RULES="qt.widgets.painting=true" QT_MESSAGE_PATTERN="%{message}"

# One run: prints "milliseconds VmHWM-kB VmRSS-kB widthxheight" for the
# program given, timed to the first flush of a whole top-level window. The
# log is searched by grep, which reads it in blocks: bash's read takes a
# pipe byte by byte, and the painting log of a window of many widgets would
# time the reading, not the window.
mede() {
    local inicio fim pid linha tamanho=""
    # The shell's own clock, in microseconds: no process started to read it.
    inicio=${EPOCHREALTIME/[.,]/}
    exec {saida}< <(exec "$@" 2>&1 >/dev/null)
    pid=$!
    linha=$(grep -m1 -o '^Flushing top level QRegion(0,0 [0-9]*x[0-9]*)' <&"$saida" || true)
    fim=${EPOCHREALTIME/[.,]/}
    if [[ $linha =~ ([0-9]+x[0-9]+) ]]; then
        tamanho=${BASH_REMATCH[1]}
    fi
    sleep 2
    local pico residente
    pico=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    residente=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    exec {saida}<&-
    echo "$(((fim - inicio) / 1000)) $pico $residente $tamanho"
}

mediana() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# The three programs run in turn, run after run, so that a change in the
# machine's load falls on all three alike.
corre() {
    local -a nomes=() programas=()
    while (($#)); do
        nomes+=("$1") programas+=("$2")
        shift 2
    done
    local -A ms=() hwm=() rss=()
    for ((i = 0; i < runs; i++)); do
        for j in "${!programas[@]}"; do
            read -r a b c _ < <(mede ${programas[$j]})
            ms[$j]+="$a " hwm[$j]+="$b " rss[$j]+="$c "
        done
    done
    for j in "${!programas[@]}"; do
        printf '%-28s %6s ms  VmHWM %6s kB  VmRSS %6s kB' "${nomes[$j]}" \
            "$(printf '%s\n' ${ms[$j]} | mediana)" "$(printf '%s\n' ${hwm[$j]} | mediana)" \
            "$(printf '%s\n' ${rss[$j]} | mediana)"
        # The first program's time over this one's, run by run: the median
        # of those pairs, which a drift of the load over the runs leaves be.
        if ((j > 0)); then
            printf '  first/this %s' "$(paste -d ' ' <(printf '%s\n' ${ms[0]}) <(printf '%s\n' ${ms[$j]}) |
                awk '{printf "%.4f\n", $1 / $2}' | mediana)"
        fi
        echo
    done
}

xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$(declare -f mede mediana corre); runs=$runs
    # The first start makes the year database; the runs measured are the next
    # ones. The sign-on window's size is the minimal window's.
    read -r _ _ _ tamanho < <(mede '$build/Varquelmont')
    corre 'Varquelmont, sign-on window' '$build/Varquelmont' \
          \"Minimal window \$tamanho\" \"$build/bench/publ_janela_minima \${tamanho%x*} \${tamanho#*x}\" \
          'Minimal dialog' '$build/bench/publ_janela_minima 0 0 dialogo'"
