# Clean Debian systems in a chroot for scripts/check-distro, scripts/check-deb and
# scripts/package RELEASE. Source it from a script run as root with "set -euo pipefail".
#
# A minimal system of each release is made once with debootstrap from the mirror this
# machine's apt uses and kept as build-distro/RELEASE/base.tar.gz; every check unpacks a
# fresh copy of it. Delete the tarball to make it again (for newer packages).

DISTRO_CACHE=${DISTRO_CACHE:-$PWD/build-distro}

distro_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# "URI SUITE" for every source of the host's apt, one-line and deb822 styles alike.
host_sources() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    awk '$1 == "deb" { i = 2; if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } print $i, $(i + 1) }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] || continue
    awk 'function flush(  u, s, nu, ns, i, j) {
           if (types ~ /(^| )deb( |$)/ && tolower(enabled) != "no") {
             nu = split(uris, u, " "); ns = split(suites, s, " ")
             for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print u[i], s[j]
           }
           types = uris = suites = ""; enabled = "yes"
         }
         BEGIN { enabled = "yes" }
         /^[ \t]*$/ { flush(); next }
         /^#/ { next }
         { key = tolower($1); sub(/^[^:]*:[ \t]*/, "") }
         key == "types:" { types = $0 } key == "uris:" { uris = $0 }
         key == "suites:" { suites = $0 } key == "enabled:" { enabled = $0 }
         END { flush() }' "$f"
  done
}

# Sets DISTRO_MIRROR and DISTRO_SECURITY for release $1: the host's source of that release,
# else the one of the host's own release (the same archive serves every release).
distro_mirrors() {
  local release=$1 own
  own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  DISTRO_MIRROR=$(host_sources | awk -v r="$release" -v o="$own" '
    $2 == r { print $1; found = 1; exit } $2 == o && !other { other = $1 } END { if (!found && other) print other }')
  DISTRO_SECURITY=$(host_sources | awk -v r="$release-security" -v o="$own-security" '
    $2 == r { print $1; found = 1; exit } $2 == o && !other { other = $1 } END { if (!found && other) print other }')
  [[ -n "$DISTRO_MIRROR" ]] || distro_fail "no Debian source in this machine's apt configuration"
}

# Unpacks a fresh minimal system of release $1 into $2 (made with debootstrap the first time),
# with apt pointed at the archive and a machine id of its own.
distro_unpack() {
  local release=$1 root=$2 cache="$DISTRO_CACHE/$1"
  distro_mirrors "$release"
  mkdir -p "$cache"
  if [[ ! -s "$cache/base.tar.gz" ]]; then
    echo "   debootstrap a minimal $release from $DISTRO_MIRROR (once; kept in $cache)"
    rm -rf --one-file-system "$cache/base.tmp"
    debootstrap --variant=minbase "$release" "$cache/base.tmp" "$DISTRO_MIRROR" >"$cache/debootstrap.log" 2>&1 \
      || { tail -20 "$cache/debootstrap.log" >&2; distro_fail "debootstrap of $release failed"; }
    tar -C "$cache/base.tmp" -czf "$cache/base.tar.gz.part" .
    mv "$cache/base.tar.gz.part" "$cache/base.tar.gz"
    rm -rf --one-file-system "$cache/base.tmp"
  fi
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
  tar -C "$root" -xzf "$cache/base.tar.gz"
  {
    echo "deb $DISTRO_MIRROR $release main"
    echo "deb $DISTRO_MIRROR $release-updates main"
    [[ -z "$DISTRO_SECURITY" ]] || echo "deb $DISTRO_SECURITY $release-security main"
  } >"$root/etc/apt/sources.list"
  # The archive served here may be a fixed snapshot whose Release files have expired.
  echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99check-distro"
  # D-Bus and the accessibility bus refuse to start without a machine id.
  od -An -tx1 -N16 /dev/urandom | tr -d ' \n' >"$root/etc/machine-id"
  echo >>"$root/etc/machine-id"
  # sudo looks up the host's name; the copied system does not know it.
  echo "127.0.1.1 $(hostname)" >>"$root/etc/hosts"
  chmod 1777 "$root/tmp"
}

# Mounts what programs need inside the system at $1: /proc, /sys, a private /dev/pts and
# /dev/shm. Nothing of the host's /dev is bound in, so nothing mounted here reaches the host.
distro_mount() {
  local root=$1
  mount -t proc proc "$root/proc"
  mount -t sysfs -o ro sysfs "$root/sys"
  mkdir -p "$root/dev/pts" "$root/dev/shm"
  mount -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts "$root/dev/pts"
  rm -f "$root/dev/ptmx"
  ln -s pts/ptmx "$root/dev/ptmx"
  mount -t tmpfs -o mode=1777 shm "$root/dev/shm"
}

# Ends every process whose root is the system at $1, then unmounts everything below it,
# innermost first. A bind mount left in place would let a later removal reach the host.
distro_release() {
  local root=$1 p m
  root=$(realpath "$root" 2>/dev/null) || return 0
  for _ in 1 2 3; do
    for p in /proc/[0-9]*; do
      [[ $(readlink "$p/root" 2>/dev/null) == "$root" ]] && kill -9 "${p#/proc/}" 2>/dev/null
    done
    sleep 0.5
  done
  for m in $(awk -v r="$root/" 'index($2 "/", r) == 1 {print $2}' /proc/mounts | sort -r); do
    umount -l "$m" || true
  done
}

# True while something is still mounted below $1.
distro_mounted() {
  local root
  root=$(realpath "$1" 2>/dev/null) || return 1
  awk -v r="$root/" 'index($2 "/", r) == 1 {found = 1} END {exit !found}' /proc/mounts
}

# Runs a command as root inside the system at DISTRO_ROOT with a plain environment.
in_root() {
  chroot "$DISTRO_ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 HOME=/root "$@"
}

# Copies the committed source of the repository (as a fresh clone has it) to $1.
copy_source() {
  local dest=$1
  mkdir -p "$dest"
  git archive --format=tar HEAD | tar -C "$dest" -xf -
  if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
    echo "   note: uncommitted changes are not part of the copy"
  fi
}
