#!/usr/bin/env bash
# Builds a minimal Debian 12 root with debootstrap, clones the committed HEAD of this
# checkout into it and runs the CI suite there (the README's test command, then the
# sanitizer build). It shows a package missing from setup.sh that this machine only has
# because something else pulled it in. Run it whenever the dependencies change.
#
# usage: fresh-debian-check.sh [--keep] [root-dir]
#   root-dir  where the Debian root is built; it must be empty or absent and is kept.
#             Default: a fresh folder under build/, removed at the end unless --keep.
#
# Needs root (re-runs itself through sudo) for debootstrap, mount and chroot; its mounts
# live in a mount namespace of its own and never show outside the run. Packages come from
# this machine's own apt sources, read now from /etc/apt/sources.list and
# /etc/apt/sources.list.d/ (one-line and deb822 formats), for the bookworm suites.
set -euo pipefail

release=bookworm
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

keep=0
target=""
while [ $# -gt 0 ]; do
    case "$1" in
    --keep) keep=1 ;;
    -h | --help)
        awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "${BASH_SOURCE[0]}"
        exit 0
        ;;
    -*)
        echo "fresh-debian-check: unknown option $1" >&2
        exit 2
        ;;
    *)
        if [ -n "$target" ]; then
            echo "fresh-debian-check: only one root folder may be given" >&2
            exit 2
        fi
        target="$1"
        ;;
    esac
    shift
done

if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "fresh-debian-check: needs root (debootstrap, mount, chroot) and sudo is missing" >&2
        exit 1
    fi
    args=()
    [ "$keep" -eq 1 ] && args+=(--keep)
    [ -n "$target" ] && args+=("$(realpath -m "$target")")
    exec sudo -- "${BASH_SOURCE[0]}" "${args[@]}"
fi

# Everything mounted from here on (debootstrap's own mounts too) lives in a mount namespace
# of this run: this machine never sees it, and it goes away with the run even when the run
# is killed outright.
if [ -z "${FRESH_DEBIAN_CHECK_NAMESPACE:-}" ]; then
    if ! command -v unshare >/dev/null 2>&1; then
        echo "fresh-debian-check: unshare (util-linux) is missing on this machine" >&2
        exit 1
    fi
    export FRESH_DEBIAN_CHECK_NAMESPACE=1
    args=()
    [ "$keep" -eq 1 ] && args+=(--keep)
    [ -n "$target" ] && args+=("$target")
    exec unshare --mount --propagation private -- "${BASH_SOURCE[0]}" "${args[@]}"
fi

start_all=$SECONDS
stage_start=$SECONDS
stage() {
    local now=$SECONDS
    echo "fresh-debian-check: [$((now - start_all))s] $*" >&2
    stage_start=$now
}
stage_done() {
    echo "fresh-debian-check:   took $((SECONDS - stage_start))s" >&2
}

# --- Host apt sources -------------------------------------------------------------
# Prints one line per "deb" entry of a bookworm suite: URI SUITE SIGNED-BY COMPONENTS...
# (SIGNED-BY is "-" when the entry names no keyring file). Disabled deb822 stanzas,
# deb-src entries and files apt itself would not read are left out.
read_sources() {
    local files=()
    [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
    local f
    for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && files+=("$f")
    done
    for f in "${files[@]}"; do
        case "$f" in
        *.sources) read_deb822 "$f" ;;
        *) read_one_line "$f" ;;
        esac
    done | awk -v rel="$release" '$2 == rel || index($2, rel "-") == 1'
}

read_one_line() {
    awk '
        { sub(/#.*/, "") }
        $1 != "deb" { next }
        {
            signed = "-"; i = 2
            if ($2 ~ /^\[/) {
                # options run up to the word that ends with "]"
                while (i <= NF) {
                    opt = $i; gsub(/[\[\]]/, "", opt)
                    if (opt ~ /^signed-by=/) { signed = substr(opt, 11) }
                    if ($i ~ /\]$/) { i++; break }
                    i++
                }
            }
            uri = $i; suite = $(i + 1); comps = ""
            for (j = i + 2; j <= NF; j++) comps = comps " " $j
            if (uri != "" && suite != "") print uri, suite, signed comps
        }
    ' "$1"
}

read_deb822() {
    awk '
        function flush(   n, u, s, t, nu, ns, nt, a, b) {
            if (types != "" && enabled != "no") {
                nt = split(types, t, " ")
                for (a = 1; a <= nt; a++) if (t[a] == "deb") break
                if (a <= nt) {
                    nu = split(uris, u, " "); ns = split(suites, s, " ")
                    for (a = 1; a <= nu; a++)
                        for (b = 1; b <= ns; b++)
                            print u[a], s[b], (signed == "" ? "-" : signed), comps
                }
            }
            types = uris = suites = comps = signed = enabled = ""; field = ""
        }
        /^[ \t]*#/ { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { next }   # continuation lines (an embedded key): not a keyring file
        {
            field = tolower($1); sub(/:$/, "", field)
            value = $0; sub(/^[^:]*:[ \t]*/, "", value)
            if (field == "types") types = value
            else if (field == "uris") uris = value
            else if (field == "suites") suites = value
            else if (field == "components") comps = value
            else if (field == "signed-by") signed = (value ~ /^\// ? value : "")
            else if (field == "enabled") enabled = tolower(value)
        }
        END { flush() }
    ' "$1"
}

mapfile -t sources < <(read_sources)
if [ ${#sources[@]} -eq 0 ]; then
    echo "fresh-debian-check: this machine's apt sources name no $release suite" >&2
    exit 1
fi
mirror=""
keyring=""
for line in "${sources[@]}"; do
    read -r uri suite signed comps <<<"$line"
    if [ "$suite" = "$release" ] && [[ " $comps " == *" main "* ]]; then
        mirror="$uri"
        [ "$signed" != "-" ] && keyring="$signed"
        break
    fi
done
if [ -z "$mirror" ]; then
    echo "fresh-debian-check: no apt source of this machine carries $release main" >&2
    exit 1
fi

# --- Host tools ---------------------------------------------------------------------
if ! command -v debootstrap >/dev/null 2>&1; then
    stage "installing debootstrap on this machine"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends debootstrap
fi
for tool in git chroot mount umount findmnt; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "fresh-debian-check: $tool is missing on this machine" >&2
        exit 1
    fi
done

commit="$(git -c safe.directory='*' -C "$root" rev-parse HEAD)"
if [ -n "$(git -c safe.directory='*' -C "$root" status --porcelain --untracked-files=no)" ]; then
    echo "fresh-debian-check: note: uncommitted changes are not part of the check (HEAD $commit)" >&2
fi

# --- The root folder and its cleanup --------------------------------------------------
remove_root=0
if [ -n "$target" ]; then
    rootfs="$(realpath -m "$target")"
    if [ -e "$rootfs" ] && [ -n "$(ls -A "$rootfs")" ]; then
        echo "fresh-debian-check: $rootfs is not empty; give an empty or new folder" >&2
        exit 1
    fi
    mkdir -p "$rootfs"
else
    mkdir -p "$root/build"
    rootfs="$(mktemp -d "$root/build/fresh-debian.XXXXXX")"
    [ "$keep" -eq 0 ] && remove_root=1
fi
# As on an installed system; apt's download user must be able to enter the root.
chmod 0755 "$rootfs"

mounted=()
mounts_under_root() {
    findmnt -rn -o TARGET | awk -v r="$rootfs" 'index($0, r "/") == 1'
}
cleanup() {
    local status=$?
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" 2>/dev/null ||
            echo "fresh-debian-check: could not unmount ${mounted[i]}" >&2
    done
    # Anything still mounted there (a process inside may have mounted more) goes too.
    local m
    while read -r m; do
        [ -n "$m" ] && { umount "$m" 2>/dev/null || umount --lazy "$m" 2>/dev/null || true; }
    done < <(mounts_under_root | sort -r)
    if [ "$remove_root" -eq 1 ]; then
        if [ -n "$(mounts_under_root)" ]; then
            echo "fresh-debian-check: something is still mounted under $rootfs; not removing it" >&2
        else
            rm -rf --one-file-system "$rootfs"
        fi
    else
        echo "fresh-debian-check: root kept at $rootfs" >&2
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# --- Debian root ----------------------------------------------------------------------
stage "debootstrap $release from $mirror into $rootfs"
boot_args=(--variant=minbase)
[ -n "$keyring" ] && [ -f "$keyring" ] && boot_args+=(--keyring="$keyring")
if printf '%s\n' "${sources[@]}" | grep -q '^https:'; then
    boot_args+=(--include=ca-certificates)
fi
boot_log="$(mktemp)"
if ! debootstrap "${boot_args[@]}" "$release" "$rootfs" "$mirror" >"$boot_log" 2>&1; then
    tail -n 30 "$boot_log" >&2
    rm -f "$boot_log"
    exit 1
fi
mv "$boot_log" "$rootfs/root/debootstrap.log"
stage_done

# The same sources as this machine, so the root sees the same package versions.
: >"$rootfs/etc/apt/sources.list"
for line in "${sources[@]}"; do
    read -r uri suite signed comps <<<"$line"
    opts=""
    if [ "$signed" != "-" ]; then
        if [ ! -f "$rootfs$signed" ] && [ -f "$signed" ]; then
            mkdir -p "$(dirname "$rootfs$signed")"
            cp "$signed" "$rootfs$signed"
        fi
        opts="[signed-by=$signed] "
    fi
    echo "deb $opts$uri $suite $comps" >>"$rootfs/etc/apt/sources.list"
done
cp /etc/resolv.conf "$rootfs/etc/resolv.conf" 2>/dev/null || true

# Private, so nothing mounted inside the root reaches this machine; /dev and /sys read-only,
# so nothing in the root can delete or change this machine's device nodes.
bind() { # bind <host-path> <path-in-root> [ro]
    mkdir -p "$rootfs$2"
    mount --bind "$1" "$rootfs$2"
    mounted+=("$rootfs$2")
    mount --make-private "$rootfs$2"
    if [ "${3:-}" = ro ]; then
        mount -o remount,bind,ro "$rootfs$2"
    fi
}
mount -t proc proc "$rootfs/proc"
mounted+=("$rootfs/proc")
bind /sys /sys ro
bind /dev /dev ro
bind /dev/pts /dev/pts
mount -t tmpfs tmpfs "$rootfs/dev/shm"
mounted+=("$rootfs/dev/shm")

# --- The project ----------------------------------------------------------------------
stage "cloning $commit"
git -c safe.directory='*' clone --quiet --no-checkout "$root" "$rootfs/root/vantorel"
git -C "$rootfs/root/vantorel" checkout --quiet --detach "$commit"
stage_done

# A clean environment: what a fresh machine's root shell would have, plus a proxy if
# this machine uses one.
env_vars=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb)
for v in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
    [ -n "${!v:-}" ] && env_vars+=("$v=${!v}")
done

stage "running the test suite inside (bash .ci/run)"
status=0
chroot "$rootfs" /usr/bin/env -i "${env_vars[@]}" \
    /bin/bash -c 'cd /root/vantorel && bash .ci/run' || status=$?
stage_done

total=$((SECONDS - start_all))
if [ "$status" -eq 0 ]; then
    echo "fresh-debian-check: PASSED on a fresh $release root in ${total}s (HEAD $commit)" >&2
else
    echo "fresh-debian-check: FAILED (exit $status) on a fresh $release root after ${total}s" >&2
fi
exit "$status"
