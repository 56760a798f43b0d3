#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the tests.
#
#   eval "$(bash scripts/servidor-ensaio.sh inicia)"   # prints the settings as export lines
#   bash scripts/servidor-ensaio.sh para "$PUBL_PG_PASTA"
#   bash scripts/servidor-ensaio.sh reinicia "$PUBL_PG_PASTA"   # stopped (fast) and started again
#   eval "$(bash scripts/servidor-ensaio.sh copia "$PUBL_PG_PASTA" [standby])"
#   bash scripts/servidor-ensaio.sh promove "$PUBL_PG_PASTA"    # a standby made a server of its own
#
# A copy is the cluster as pg_basebackup takes it, started on a port of its
# own: the same system identifier, history, roles and passwords, its own
# transactions from then on; with "standby", a standby that follows the
# cluster until it is promoted. It prints its folder, socket and port (the
# rest is the original's), and is stopped with `para` as any other.
#
# The cluster lives in a temporary folder: its Unix socket is there too, and it
# listens on 127.0.0.1 at a free port. Over the socket no password is asked;
# over TCP the passwords printed are. Run as root, the server runs as the
# postgres system user, which owns the folder.
#
# Run as root, the server's shared memory is on huge pages, taken from the
# kernel's pool while the cluster runs and handed back when it stops (see
# reservaPaginas).
#
# Its roles are a year server's: the administrator (PUBL_PG_UTILIZADOR, a
# superuser), who makes the tests' years; the years' owner, publ_dono, which
# signs on to nothing and holds the workstations' rights; and the workstations' role (PUBL_PG_POSTO, with
# PUBL_PG_POSTO_PALAVRA_PASSE), which the program's connections sign on as
# and which may only read and write rows.
set -Eeuo pipefail

UTILIZADOR=publ_admin
POSTO=publ
# A cluster started, restarted or promoted beside a full build: pg_ctl
# waits for the machine, however long it takes (a bound for a hung server
# only).
PUBL_PG_ESPERA=${PUBL_PG_ESPERA:-300}
# shellcheck source=servidor-comum.sh
. "$(dirname "$0")/servidor-comum.sh"

# Huge pages for the server's shared memory. Every new session maps that
# memory afresh, and on ordinary 4 kB pages faults it in page by page (some
# 16 us a fault on a virtual machine): the tests open a session or more a
# case, and on two cores their server entries took a quarter longer so.
# Taken from the kernel's pool only when run as root, as many as the
# cluster's settings need (what the kernel can give), noted in the cluster's
# folder and handed back by `para`; without them the server starts on
# ordinary pages (huge_pages = try). The pool is changed by one script at a
# time: tests start clusters of their own with this script meanwhile.
TRINCO_PAGINAS=${TMPDIR:-/tmp}/publ-pg-paginas.lock

reservaPaginas() {
  local pasta=$1 precisas
  [ "$(id -u)" -eq 0 ] && [ -w /proc/sys/vm/nr_hugepages ] && command -v flock >/dev/null || return 0
  precisas=$(comoDono "$BIN/postgres" -C shared_memory_size_in_huge_pages -D "$pasta/dados" 2>/dev/null) || return 0
  [[ "$precisas" =~ ^[0-9]+$ ]] && [ "$precisas" -gt 0 ] || return 0
  (
    flock 9
    local antes depois
    antes=$(cat /proc/sys/vm/nr_hugepages)
    echo $((antes + precisas)) >/proc/sys/vm/nr_hugepages 2>/dev/null || true
    depois=$(cat /proc/sys/vm/nr_hugepages)
    if [ "$depois" -gt "$antes" ]; then echo $((depois - antes)) >"$pasta/paginas"; fi
  ) 9>"$TRINCO_PAGINAS"
}

libertaPaginas() {
  local pasta=$1 tidas
  [ -f "$pasta/paginas" ] && command -v flock >/dev/null || return 0
  tidas=$(cat "$pasta/paginas")
  (
    flock 9
    local agora
    agora=$(cat /proc/sys/vm/nr_hugepages)
    echo $((agora > tidas ? agora - tidas : 0)) >/proc/sys/vm/nr_hugepages 2>/dev/null || true
  ) 9>"$TRINCO_PAGINAS"
  rm -f "$pasta/paginas"
}

# The data folder of a cluster as initdb makes it, for the clusters the
# tests start beside the run's (ServidorPrivado, started with the run's
# settings in its environment): made once, in the run's cluster's folder
# (PUBL_PG_PASTA), which takes it along when it goes, and copied, a tenth of
# initdb's second. The copies share its system identifier; no test sets two
# of them to answer for one another, and the run's cluster, whose years they
# stand in for, has its own. Prints nothing where there is no run's cluster
# or the model could not be made: then each cluster has its own initdb.
modeloDados() {
  local corrida=${PUBL_PG_PASTA:-}
  [ -n "$corrida" ] && [ -d "$corrida/dados" ] && command -v flock >/dev/null || return 0
  pastaValida "$corrida" 2>/dev/null || return 0
  local modelo="$corrida/modelo"
  (
    flock 9
    if [ ! -d "$modelo/dados" ]; then
      rm -rf "$modelo.tmp"
      pastaDoDono "$modelo.tmp"
      iniciaCluster "$modelo.tmp/dados" "$UTILIZADOR" "$(palavraPasseNova)"
      mv "$modelo.tmp" "$modelo"
    fi
  ) 9>"$corrida/modelo.trinco" 2>/dev/null || return 0
  echo "$modelo/dados"
}

inicia() {
  local pasta modelo
  modelo=$(modeloDados)
  pasta=$(mktemp -d "${TMPDIR:-/tmp}/publ-pg.XXXXXX")
  # Whatever fails from here on leaves no folder and no server behind.
  trap 'para "$pasta" >/dev/null 2>&1 || true' ERR
  pastaDoDono "$pasta"
  local senha
  senha=$(palavraPasseNova)
  # A copy of the model has the model's password: the administrator's own is
  # set once the server runs.
  if [ -n "$modelo" ]; then
    cp -a "$modelo" "$pasta/dados"
  else
    iniciaCluster "$pasta/dados" "$UTILIZADOR" "$senha"
  fi
  # Nothing here outlives the run: no need to be durable.
  cat >>"$pasta/dados/postgresql.conf" <<EOF
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 32MB
max_connections = 200
max_pred_locks_per_transaction = 512
unix_socket_directories = '$pasta'
listen_addresses = '127.0.0.1'
huge_pages = try
EOF
  # Without the pages the server starts all the same.
  reservaPaginas "$pasta" || true
  local porta senhaPosto
  porta=$(arrancaNumaPorta "$pasta")
  senhaPosto=$(palavraPasseNova)
  # As publ_servidor cria --papel makes them.
  comoDono "$BIN/psql" -X -q -v ON_ERROR_STOP=1 -h "$pasta" -p "$porta" -U "$UTILIZADOR" -d postgres \
    -c "ALTER ROLE $UTILIZADOR PASSWORD '$senha'" \
    -c "CREATE ROLE ${POSTO}_dono NOLOGIN" \
    -c "CREATE ROLE $POSTO LOGIN NOCREATEDB PASSWORD '$senhaPosto'" \
    -c "GRANT $POSTO TO ${POSTO}_dono" >/dev/null
  trap - ERR
  echo "export PUBL_PG_PASTA='$pasta'"
  echo "export PUBL_PG_HOST='$pasta'"
  echo "export PUBL_PG_PORTA='$porta'"
  echo "export PUBL_PG_UTILIZADOR='$UTILIZADOR'"
  echo "export PUBL_PG_PALAVRA_PASSE='$senha'"
  echo "export PUBL_PG_POSTO='$POSTO'"
  echo "export PUBL_PG_POSTO_PALAVRA_PASSE='$senhaPosto'"
}

# The port a cluster of this script listens on (its postmaster.pid).
portaDe() {
  sed -n 4p "$1/dados/postmaster.pid"
}

# Starts the cluster of `pasta` on a free port (the cluster's postgresql.conf
# having its socket's folder); prints the port, or fails.
arrancaNumaPorta() {
  local pasta=$1 porta tentativa
  for tentativa in 1 2 3 4 5 6 7 8 9 10; do
    porta=$((20000 + RANDOM % 30000))
    # A port taken by another server makes the start fail; then another one.
    if arrancaCluster "$pasta/dados" "$porta" "$pasta/servidor.log"; then
      echo "$porta"
      return 0
    fi
  done
  echo "servidor-ensaio: o servidor não arrancou (tentativa $tentativa)" >&2
  cat "$pasta/servidor.log" >&2 || true
  false
}

copia() {
  local origem=${1:-} modo=${2:-} pasta porta
  pastaValida "$origem"
  local recuperacao=()
  if [ "$modo" = standby ]; then recuperacao=(-R); fi
  pasta=$(mktemp -d "${TMPDIR:-/tmp}/publ-pg.XXXXXX")
  trap 'para "$pasta" >/dev/null 2>&1 || true' ERR
  pastaDoDono "$pasta"
  # A checkpoint at once, not spread: the copy starts when asked.
  comoDono "$BIN/pg_basebackup" -D "$pasta/dados" -h "$origem" -p "$(portaDe "$origem")" -U "$UTILIZADOR" \
    --checkpoint=fast --no-sync "${recuperacao[@]}" >"$pasta/copia.log" 2>&1 || {
    cat "$pasta/copia.log" >&2
    false
  }
  echo "unix_socket_directories = '$pasta'" >>"$pasta/dados/postgresql.conf"
  reservaPaginas "$pasta" || true
  porta=$(arrancaNumaPorta "$pasta")
  trap - ERR
  echo "export PUBL_PG_PASTA='$pasta'"
  echo "export PUBL_PG_HOST='$pasta'"
  echo "export PUBL_PG_PORTA='$porta'"
}

promove() {
  local pasta=${1:-}
  pastaValida "$pasta"
  comoDono "$BIN/pg_ctl" -D "$pasta/dados" -w -t "$ESPERA" promote >/dev/null
}

pastaValida() {
  case "$1" in
    "${TMPDIR:-/tmp}"/publ-pg.*) ;;
    *) echo "servidor-ensaio: pasta inválida: '$1'" >&2; return 1 ;;
  esac
}

para() {
  local pasta=${1:-}
  pastaValida "$pasta"
  paraCluster "$pasta/dados" immediate
  libertaPaginas "$pasta"
  rm -rf "$pasta"
}

# A restart as an administrator's: every session is ended, the server comes
# back on the same port with the same settings.
reinicia() {
  local pasta=${1:-}
  pastaValida "$pasta"
  comoDono "$BIN/pg_ctl" -D "$pasta/dados" -l "$pasta/servidor.log" -m fast -w -t "$ESPERA" restart >/dev/null
}

case "${1:-}" in
  inicia) inicia ;;
  para) para "${2:-}" ;;
  reinicia) reinicia "${2:-}" ;;
  copia) copia "${2:-}" "${3:-}" ;;
  promove) promove "${2:-}" ;;
  *) echo "uso: $0 inicia | para <pasta> | reinicia <pasta> | copia <pasta> [standby] | promove <pasta>" >&2; exit 2 ;;
esac
