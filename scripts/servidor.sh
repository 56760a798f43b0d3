#!/usr/bin/env bash
# The year's database on a PostgreSQL server, for several workstations.
#
#   bash scripts/servidor.sh --host H [--porta P] --utilizador ADMIN [--tls MODO] [--ano AAAA] [--papel PAPEL]
#       Makes the year (the database publ<year> with the program's whole
#       layout) on that server, as ADMIN, whose password libpq finds
#       (~/.pgpass, PGPASSWORD). With --papel, the year belongs to the owner
#       role PAPEL_dono and the workstations sign on as PAPEL, which only
#       reads and writes rows: both made when missing (PAPEL's password
#       PUBL_PAPEL_PALAVRA_PASSE, or a new one printed here); the years an
#       earlier release left owned by PAPEL are handed to PAPEL_dono.
#   bash scripts/servidor.sh [--ano AAAA] [--porta P] [--papel PAPEL]
#       With no server named: a server of its own on this machine, for trying
#       it out, in a folder of the user's data (PUBL_SERVIDOR_PASTA to choose
#       another; the postgres system user's home when run as root), listening
#       on 127.0.0.1 with password authentication; started again if it is
#       there already (its port is the one chosen when it was made). Makes
#       the year there, as its administrator publ_admin (a superuser reached
#       through the folder's socket only, by the server's system user).
#   bash scripts/servidor.sh parar
#       Stops that server; its years stay in its folder.
#
# Each run ends by printing the settings to give each workstation.
set -Eeuo pipefail

RAIZ=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=servidor-comum.sh
. "$(dirname "$0")/servidor-comum.sh"

# The superuser of the server of its own, reached over its Unix socket only.
ADMINISTRADOR=publ_admin

falha() {
  echo "servidor: $*" >&2
  exit 1
}

pastaPropria() {
  if [ -n "${PUBL_SERVIDOR_PASTA:-}" ]; then
    echo "$PUBL_SERVIDOR_PASTA"
  elif [ "$(id -u)" -eq 0 ]; then
    # Root's own folders are closed to the postgres user, who runs the server.
    echo "$(getent passwd postgres | cut -d: -f6)/Varquelmont"
  else
    echo "${XDG_DATA_HOME:-$HOME/.local/share}/Varquelmont/servidor"
  fi
}

# The program that makes the year with the program's own layout: the one
# named, else this source tree's, built the first time it is needed (in a
# fresh clone the build folder is configured as scripts/build.sh does). The
# build's output is shown only when it fails.
ferramenta() {
  if [ -n "${PUBL_FERRAMENTA_SERVIDOR:-}" ]; then
    echo "$PUBL_FERRAMENTA_SERVIDOR"
    return
  fi
  local construida="$RAIZ/build/tools/publ_servidor"
  if [ ! -x "$construida" ]; then
    local registo
    registo=$(mktemp "${TMPDIR:-/tmp}/publ_servidor.XXXXXX")
    echo "A construir o programa publ_servidor em $RAIZ/build (só desta vez)..." >&2
    if [ -f "$RAIZ/build/CMakeCache.txt" ]; then
      cmake --build "$RAIZ/build" --target publ_servidor >"$registo" 2>&1
    else
      bash "$RAIZ/scripts/build.sh" publ_servidor >"$registo" 2>&1
    fi || {
      tail -n 30 "$registo" >&2
      falha "não foi possível construir o programa publ_servidor (o registo completo está em $registo)"
    }
    rm -f "$registo"
    [ -x "$construida" ] || falha "a construção não deixou o programa $construida"
  fi
  echo "$construida"
}

# The first port from the one given up that nothing listens on.
portaLivre() {
  local p=$1
  while (: </dev/tcp/127.0.0.1/"$p") 2>/dev/null; do
    p=$((p + 1))
  done
  echo "$p"
}

# The tool, without the server's notices of what already exists.
corre() {
  local f
  f=$(ferramenta) || exit 1
  "$f" "$@" 2> >(grep -v '^NOTICE:' >&2)
}

correndo() {
  [ -f "$1/postmaster.pid" ] && comoDono "$BIN/pg_ctl" -D "$1" status >/dev/null 2>&1
}

# What each workstation is given.
mostraAjustes() {
  local host=$1 porta=$2 utilizador=$3 ano=$4 tls=$5 senha=$6
  cat <<EOF

Em cada posto de trabalho, na escolha da base de dados, "Servidor":
  Servidor:   $host
  Porta:      $porta
  Utilizador: $utilizador
  Ano:        $ano
  Modo TLS:   $tls
A palavra-passe é pedida ao entrar no programa, ou fica numa linha do ficheiro
~/.pgpass de cada utilizador de cada posto (que só ele lê):
  echo '$host:$porta:*:$utilizador:$senha' >> ~/.pgpass && chmod 600 ~/.pgpass
EOF
}

servidorNomeado() {
  local host=$1 porta=$2 utilizador=$3 tls=$4 ano=$5 papel=$6
  local senha=${PUBL_PAPEL_PALAVRA_PASSE:-} criado=""
  [ -n "$papel" ] && [ -z "$senha" ] && senha=$(palavraPasseNova)
  local saida
  saida=$(PUBL_PAPEL_PALAVRA_PASSE="$senha" corre cria --host "$host" --porta "$porta" \
    --utilizador "$utilizador" --tls "$tls" --ano "$ano" ${papel:+--papel "$papel"}) || exit 1
  echo "$saida"
  # A password is shown only when it is the one the role was made with now.
  if [ -n "$papel" ] && grep -qx "Papel $papel criado." <<<"$saida"; then
    criado=1
  fi
  mostraAjustes "$host" "$porta" "${papel:-$utilizador}" "$ano" "$tls" \
    "$([ -n "$criado" ] && echo "$senha" || echo '<palavra-passe>')"
}

# Whether something listens on the port of 127.0.0.1.
portaOcupada() {
  (: </dev/tcp/127.0.0.1/"$1") 2>/dev/null
}

servidorProprio() {
  local ano=$1 porta=$2 papel=${3:-publ} tls=${4:-prefer}
  local pasta dados
  pasta=$(pastaPropria)
  dados="$pasta/dados"
  case "$tls" in
    disable | allow | prefer) ;;
    *) falha "o servidor próprio não tem ligação segura (TLS: escuta só em 127.0.0.1): --tls $tls só com --host" ;;
  esac
  if [ ! -f "$dados/PG_VERSION" ]; then
    [ -e "$dados" ] && falha "a pasta $dados existe e não é um servidor"
    # Said before anything is made: the server would refuse these ports
    # itself, in its own words, with its folder half made.
    if [ -n "$porta" ]; then
      [ "$porta" -ge 1024 ] \
        || falha "o servidor próprio não pode escutar na porta $porta (abaixo de 1024, reservada ao sistema): escolha outra, ou nenhuma (a primeira livre a partir de 5432)"
      portaOcupada "$porta" \
        && falha "a porta $porta já está ocupada: escolha outra, ou nenhuma (a primeira livre a partir de 5432)"
    fi
    local pastaNova=""
    [ -e "$pasta" ] || pastaNova=1
    mkdir -p "$(dirname "$pasta")"
    pastaDoDono "$pasta"
    if [ "$(id -u)" -eq 0 ] && ! runuser -u postgres -- test -x "$pasta"; then
      falha "o utilizador postgres não chega à pasta $pasta: escolha outra (PUBL_SERVIDOR_PASTA)"
    fi
    # A server half made is no server: the next run starts afresh, and a
    # folder made for it goes with it.
    # shellcheck disable=SC2064
    trap "rm -rf \"\$dados\"; [ -z '$pastaNova' ] || rm -rf \"\$pasta\"" ERR
    iniciaCluster "$dados" "$ADMINISTRADOR" "$(palavraPasseNova)"
    cat >>"$dados/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$pasta'
# Every write runs serializable: room to track what each read, so that a
# budget check over a busy heading does not count as a read of every row.
max_pred_locks_per_transaction = 512
EOF
    local p=${porta:-$(portaLivre 5432)} tentativa
    for tentativa in 1 2 3 4 5 6 7 8 9 10; do
      if arrancaCluster "$dados" "$p" "$pasta/servidor.log"; then
        break
      fi
      # A port taken meanwhile: the next free one, unless one was asked.
      if [ -n "$porta" ] || [ "$tentativa" -eq 10 ]; then
        echo "servidor: o servidor próprio não arrancou na porta $p; o registo do servidor:" >&2
        cat "$pasta/servidor.log" >&2
        false
      fi
      p=$(portaLivre $((p + 1)))
    done
    echo "port = $p" >>"$dados/postgresql.conf"
    (
      umask 077
      printf 'PORTA=%s\nPAPEL=%s\nSENHA=%s\n' "$p" "$papel" "$(palavraPasseNova)" >"$pasta/postos"
    )
    trap - ERR
    echo "Servidor próprio criado em $pasta."
  fi
  # shellcheck source=/dev/null
  . "$pasta/postos"
  # Its port is chosen when it is made; another one now would be ignored.
  [ -z "$porta" ] || [ "$porta" -eq "$PORTA" ] \
    || falha "o servidor próprio em $pasta escuta na porta $PORTA: --porta só se escolhe quando é criado (para outra porta, pare-o e crie-o noutra pasta, PUBL_SERVIDOR_PASTA)"
  if ! correndo "$dados"; then
    arrancaCluster "$dados" "$PORTA" "$pasta/servidor.log" \
      || { cat "$pasta/servidor.log" >&2; falha "o servidor em $pasta não arrancou"; }
  fi
  echo "Servidor próprio a correr em 127.0.0.1, porta $PORTA (pasta $pasta)."
  PUBL_PAPEL_PALAVRA_PASSE="$SENHA" corre cria --host "$pasta" --porta "$PORTA" \
    --utilizador "$ADMINISTRADOR" --ano "$ano" --papel "$PAPEL" || exit 1
  mostraAjustes 127.0.0.1 "$PORTA" "$PAPEL" "$ano" "$tls" "$SENHA"
  echo "Para o parar: bash scripts/servidor.sh parar"
}

parar() {
  local pasta
  pasta=$(pastaPropria)
  if [ ! -f "$pasta/dados/PG_VERSION" ]; then
    echo "Não há servidor próprio em $pasta."
    return
  fi
  if correndo "$pasta/dados"; then
    paraCluster "$pasta/dados" fast
    correndo "$pasta/dados" && falha "o servidor em $pasta não parou"
  fi
  echo "Servidor próprio parado (os anos ficam em $pasta)."
}

uso() {
  sed -n '2,23p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

if [ "${1:-}" = parar ]; then
  [ $# -eq 1 ] || uso
  parar
  exit 0
fi

host="" porta="" utilizador="" tls="" ano=$(date +%Y) papel=""
while [ $# -gt 0 ]; do
  [ $# -ge 2 ] || uso
  case "$1" in
    --host) host=$2 ;;
    --porta) porta=$2 ;;
    --utilizador) utilizador=$2 ;;
    --tls) tls=$2 ;;
    --ano) ano=$2 ;;
    --papel) papel=$2 ;;
    *) uso ;;
  esac
  shift 2
done
[[ "$ano" =~ ^[0-9]{4}$ ]] || falha "Ano Inválido !"
# As the program reads them: a port from 1 to 65535, libpq's TLS modes in
# any capitals; anything else refused before anything is made.
if [ -n "$porta" ] && ! { [[ "$porta" =~ ^[1-9][0-9]{0,4}$ ]] && [ "$porta" -le 65535 ]; }; then
  falha "porta inválida: \"$porta\". A porta é um número de 1 a 65535."
fi
tls=${tls,,}
case "${tls:-prefer}" in
  disable | allow | prefer | require | verify-ca | verify-full) ;;
  *) falha "modo de ligação segura (TLS) desconhecido: \"$tls\". Indique um destes: disable, allow, prefer, require, verify-ca, verify-full." ;;
esac

if [ -n "$host" ]; then
  [ -n "$utilizador" ] || falha "indique o utilizador do servidor (--utilizador)"
  servidorNomeado "$host" "${porta:-5432}" "$utilizador" "${tls:-prefer}" "$ano" "$papel"
else
  [ -z "$utilizador" ] || falha "--utilizador só com --host: o servidor próprio tem o seu"
  servidorProprio "$ano" "$porta" "$papel" "${tls:-prefer}"
fi
