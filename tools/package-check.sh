#!/usr/bin/env bash
# Builds the Debian package on a pristine Debian 12 system and checks it as a user would meet it:
#   1. ./build.sh smoke: install the build packages, build build/, start the built program offscreen
#   2. cmake --build build, then cpack -G DEB in build/
#   3. purge every package installed since this script started, back to the bare system
#   4. apt-get install ./numlark_<version>_<arch>.deb (its dependencies only, no recommendations)
#   5. numlark-cli --help, installed, run by an ordinary user
#   6. numlark-cli import as that user: the history files go to the per-user data folder
#   7. numlark --smoke-test, installed, run by that user offscreen, on that data folder
# and prints how long each step took.
#
# It changes the system it runs on (installs, purges, adds a user), so it runs only as root inside a
# disposable root, such as the one of fresh-debian-check:
#   fresh-debian-check PROJECT -- bash tools/package-check.sh
# (--disposable runs it anyway, e.g. in a throw-away container, where ischroot says no.)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    echo "package-check: needs root" >&2
    exit 2
fi
if [ "${1:-}" != --disposable ] && ! ischroot; then
    echo "package-check: not in a chroot; it installs and purges packages, so run it in a disposable" \
         "root (fresh-debian-check), or pass --disposable" >&2
    exit 2
fi

export DEBIAN_FRONTEND=noninteractive
names=()
times=()
# step NAME COMMAND...: runs the command, prints and records how long it took; stops at a failure.
step() {
    local name=$1 start end
    shift
    echo "=== package-check: $name"
    start=$(date +%s.%N)
    "$@"
    end=$(date +%s.%N)
    names+=("$name")
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')")
    echo "=== package-check: $name: ${times[-1]} s"
}

installed_packages() {
    dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort
}
installed_packages >/tmp/package-check.base

make_package() {
    cmake --build build -j "$(nproc)"
    (cd build && cpack -G DEB)
}

back_to_base_system() {
    local added
    added=$(installed_packages | comm -13 /tmp/package-check.base -)
    echo "purging $(wc -w <<<"$added") packages"
    # shellcheck disable=SC2086 # one word per package
    apt-get purge -y -q $added >/dev/null
    apt-get autoremove --purge -y -q >/dev/null
}

# As an ordinary user: a desktop user cannot write /usr/bin, root can.
user=lark
home=/home/$user
as_user() {
    runuser -u "$user" -- env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$home/.run" \
        "$@"
}

data_folder="$home/.local/share/Fernhill Works/ﾅﾝﾊﾞｰｽﾞ ﾗｰｸ"

check_cli_help() {
    as_user numlark-cli --help
    as_user numlark-cli --version
}

check_import_goes_to_user_folder() {
    printf '6498,  123,  90000\r\n6499,  456,  -1\r\n6500,  0789,  1200000\r\n' >"$home/draws.csv"
    chown "$user:" "$home/draws.csv"
    as_user numlark-cli import "$home/draws.csv"
    ls -l "$data_folder"
    if [ ! -s "$data_folder/Data3.lkd" ] || [ ! -s "$data_folder/Data4.lkd" ]; then
        echo "no history files in $data_folder"
        return 1
    fi
    if ls /usr/bin/Data*.lkd 2>/dev/null; then
        echo "history files were written beside the program"
        return 1
    fi
    as_user numlark-cli analyze --game 3 --kind 0 --recent 2 --row 0
}

check_smoke_run() {
    local out
    out=$(as_user QT_QPA_PLATFORM=offscreen timeout 60 numlark --smoke-test)
    printf '%s\n' "$out"
    [ "$out" = "numlark: main window up; data folder $data_folder" ] ||
        { echo "expected the data folder $data_folder"; return 1; }
}

step "set-up, build and smoke run of the build (./build.sh smoke)" ./build.sh smoke
step "package (cmake --build, cpack -G DEB)" make_package
deb=$(ls build/numlark_*.deb)
cp "$deb" /tmp/
deb=/tmp/$(basename "$deb")
dpkg -I "$deb"
dpkg -c "$deb"
step "purge the build packages" back_to_base_system
install_package() {
    (cd "$(dirname "$deb")" && apt-get install -y -q --no-install-recommends "./$(basename "$deb")")
}
step "apt-get install ./$(basename "$deb")" install_package
# A root made by mktemp is private (mode 700); the root of an installed system is not, and the user
# has to reach /usr.
chmod 755 /
useradd -m "$user"
install -d -m 700 -o "$user" "$home/.run"
dpkg -L numlark
step "installed numlark-cli --help" check_cli_help
step "installed numlark-cli import into the per-user folder" check_import_goes_to_user_folder
step "installed numlark --smoke-test" check_smoke_run

echo
echo "package-check: passed; seconds per step:"
for i in "${!names[@]}"; do
    printf '%8s  %s\n' "${times[$i]}" "${names[$i]}"
done
