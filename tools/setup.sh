# Shared by ./run, ./test and the tools: installs what is missing and builds. Sourced, with $root set.

install_packages() {
    local wanted missing as_root=()
    wanted=$(grep -vE '^(#|$)' "$root/tools/packages.txt")
    if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
        [ -x "$root/build/bin/varnel" ] ||
            echo "Varnel needs this system's equivalents of these Debian packages:" $wanted >&2
        return 0
    fi
    missing=$(comm -23 <(sort <<<"$wanted") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $wanted 2>/dev/null | sed -n 's/^installed //p' | sort))
    [ -n "$missing" ] || return 0

    echo "Installing:" $missing >&2
    [ "$(id -u)" = 0 ] || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq >&2 </dev/null
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing \
        >&2 </dev/null
}

# build PRESET [NINJA ARGUMENTS]. Says nothing when there is nothing to do, and leaves standard output alone.
build() {
    local preset=$1 tree=$root/build/$1
    shift
    [ -f "$tree/build.ninja" ] || cmake -S "$root" --preset "$preset" --log-level=WARNING >/dev/null
    ninja -C "$tree" "$@" </dev/null |
        sed -uE '/^ninja: (Entering directory|no work to do)|Re-checking globbed directories/d' >&2
}
