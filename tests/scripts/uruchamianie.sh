#!/usr/bin/env bash
# Runs scripts/run.sh (and through it scripts/setup.sh) from a copy of the
# source tree's scripts, with stand-ins for what they call: `id` answers the
# user id the case sets, dpkg-query finds every package but one, apt-get and
# sudo write down how they were called, build.sh and the tandorn binary write
# down who ran them.
set -uo pipefail
zrodla="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
bledy=0

przygotuj() {
    rm -rf "$tmp/drzewo" "$tmp/bin" "$tmp/log"
    mkdir -p "$tmp/drzewo/scripts" "$tmp/drzewo/build/Tandorn/app" "$tmp/bin"
    cp "$zrodla/scripts/run.sh" "$zrodla/scripts/setup.sh" "$zrodla/scripts/debian-packages.txt" \
        "$tmp/drzewo/scripts/"
    cat >"$tmp/drzewo/scripts/build.sh" <<'KONIEC'
#!/usr/bin/env bash
echo "build as $(id -u)" >>"$LOG"
KONIEC
    cat >"$tmp/drzewo/build/Tandorn/app/tandorn" <<'KONIEC'
#!/usr/bin/env bash
echo "tandorn as $(id -u): $*" >>"$LOG"
KONIEC
    cat >"$tmp/bin/id" <<'KONIEC'
#!/usr/bin/env bash
[ "$1" = -u ] && echo "$UID_TESTOWY"
KONIEC
    cat >"$tmp/bin/dpkg-query" <<'KONIEC'
#!/usr/bin/env bash
[ "${*: -1}" = xvfb ] || printf 'install ok installed'
KONIEC
    cat >"$tmp/bin/apt-get" <<'KONIEC'
#!/usr/bin/env bash
echo "apt-get as $(id -u): $*" >>"$LOG"
KONIEC
    # sudo runs the command as the user -u names (root without it).
    cat >"$tmp/bin/sudo" <<'KONIEC'
#!/usr/bin/env bash
kto=0
if [ "$1" = -u ]; then kto="uid-of-$2"; shift 2; fi
[ "$1" = -H ] && shift
echo "sudo to $kto: $*" >>"$LOG"
UID_TESTOWY="$kto" exec "$@"
KONIEC
    chmod +x "$tmp/drzewo/scripts/"*.sh "$tmp/drzewo/build/Tandorn/app/tandorn" "$tmp/bin/"*
    touch "$tmp/log"
}

# uruchom <uid> <SUDO_USER or -> <is sudo there: 1/0>: runs run.sh with two
# arguments; its exit code, output and the log are left in $kod, $wyjscie, $log.
uruchom() {
    local sciezka="$tmp/bin:/usr/bin:/bin"
    if [ "$3" = 0 ]; then
        rm "$tmp/bin/sudo"
    fi
    local sudo_user=()
    [ "$2" != - ] && sudo_user=("SUDO_USER=$2")
    kod=0
    wyjscie="$(env -i PATH="$sciezka" LOG="$tmp/log" UID_TESTOWY="$1" "${sudo_user[@]}" \
        bash "$tmp/drzewo/scripts/run.sh" --jeden dwa 2>&1 </dev/null)" || kod=$?
    log="$(cat "$tmp/log")"
}

oczekuj() { # <case> <description> <condition's exit code>
    if [ "$3" -ne 0 ]; then
        echo "FAIL [$1] $2"
        echo "  exit code: $kod"
        echo "  output: $wyjscie"
        echo "  log: $log"
        bledy=$((bledy + 1))
    fi
}

jest() { grep -qxF -- "$1" <<<"$2"; }

# The desktop user: the missing package through sudo, then built and started as the user.
przygotuj
uruchom 1000 - 1
oczekuj uzytkownik "exits 0" "$kod"
jest "sudo to 0: env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb" "$log"
oczekuj uzytkownik "installs the missing package through sudo" $?
jest "apt-get as 0: install -y -qq --no-install-recommends xvfb" "$log"
oczekuj uzytkownik "apt-get runs as root" $?
jest "build as 1000" "$log"
oczekuj uzytkownik "builds as the user" $?
jest "tandorn as 1000: --jeden dwa" "$log"
oczekuj uzytkownik "starts Tandorn as the user with the arguments" $?

# The desktop user without sudo: one line, nothing built.
przygotuj
uruchom 1000 - 0
[ "$kod" -ne 0 ]
oczekuj bez-sudo "fails" $?
[ "$(wc -l <<<"$wyjscie")" -eq 1 ] && grep -q "sudo is not installed" <<<"$wyjscie" &&
    grep -q "apt-get install xvfb" <<<"$wyjscie"
oczekuj bez-sudo "says in one line that sudo is missing and what to install" $?
[ -z "$log" ]
oczekuj bez-sudo "installs, builds and starts nothing" $?

# Through sudo: installed as root, built as the user, not started.
przygotuj
uruchom 0 ala 1
oczekuj przez-sudo "exits 0" "$kod"
jest "apt-get as 0: install -y -qq --no-install-recommends xvfb" "$log"
oczekuj przez-sudo "installs as root" $?
jest "build as uid-of-ala" "$log"
oczekuj przez-sudo "builds as the user who ran sudo" $?
! grep -q "^tandorn" <<<"$log" && ! grep -q "build as 0" <<<"$log"
oczekuj przez-sudo "neither builds nor starts Tandorn as root" $?
[ "$(tail -n 1 <<<"$wyjscie")" = "run: Tandorn is built; start it as ala, without sudo: bash scripts/run.sh" ]
oczekuj przez-sudo "says in one line to start it again without sudo" $?

# Root in a session of its own: installs, builds and starts.
przygotuj
uruchom 0 - 0
oczekuj root "exits 0" "$kod"
jest "apt-get as 0: install -y -qq --no-install-recommends xvfb" "$log"
oczekuj root "installs without sudo" $?
jest "tandorn as 0: --jeden dwa" "$log"
oczekuj root "starts Tandorn" $?

if [ "$bledy" -ne 0 ]; then
    echo "$bledy checks failed"
    exit 1
fi
echo "run.sh: every case passed"
