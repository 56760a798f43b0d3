# shellcheck shell=bash
# What the scripts that run a PostgreSQL cluster of their own share (sourced):
# the server's programs, running them as the cluster's owner, making,
# starting and stopping a cluster.

BIN=/usr/lib/postgresql/15/bin

# Seconds pg_ctl waits for a server to start: 30, or PUBL_PG_ESPERA (the
# tests' clusters, which a loaded machine may start many times slower).
ESPERA=${PUBL_PG_ESPERA:-30}

# Runs a command as the cluster's owner: the postgres system user when run
# as root (the server refuses to run as root), else the user himself.
comoDono() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# A folder of the cluster's owner, which only he enters.
pastaDoDono() {
  mkdir -p "$1"
  chmod 700 "$1"
  if [ "$(id -u)" -eq 0 ]; then chown postgres: "$1"; fi
}

# initdb <data folder> <superuser> <password>: over the Unix socket (in a
# folder only the owner enters) no password is asked; over TCP the password is.
iniciaCluster() {
  local dados=$1 superutilizador=$2 senha=$3 senhas
  senhas=$(dirname "$dados")/senha.tmp
  printf '%s\n' "$senha" | comoDono sh -c 'umask 077; cat > "$1"' sh "$senhas"
  if ! comoDono "$BIN/initdb" -D "$dados" -U "$superutilizador" --pwfile="$senhas" \
    --auth-local=trust --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 --lc-messages=C \
    >"$(dirname "$dados")/initdb.log" 2>&1; then
    rm -f "$senhas"
    cat "$(dirname "$dados")/initdb.log" >&2
    return 1
  fi
  rm -f "$senhas"
}

# A password of letters and digits only, which no file or shell quotes.
palavraPasseNova() {
  head -c 18 /dev/urandom | base64 | tr -d '/+='
}

# pg_ctl start; fails when the port is taken.
arrancaCluster() {
  local dados=$1 porta=$2 registo=$3
  comoDono "$BIN/pg_ctl" -D "$dados" -l "$registo" -w -t "$ESPERA" -o "-p $porta" start >/dev/null 2>&1
}

# pg_ctl stop of a cluster that runs, with the shutdown mode given.
paraCluster() {
  local dados=$1 modo=${2:-fast}
  if [ -f "$dados/postmaster.pid" ]; then
    comoDono "$BIN/pg_ctl" -D "$dados" -m "$modo" -w stop >/dev/null 2>&1 || true
  fi
}
