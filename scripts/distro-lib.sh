# Clean Debian systems in a chroot for scripts/check-distro, scripts/check-deb and
# scripts/package RELEASE [ARCH]. Source it from a script run as root with "set -euo pipefail".
#
# A minimal system of each release is made once with debootstrap from the mirror this
# machine's apt uses and kept as build-distro/RELEASE/base.tar.gz (another architecture's as
# build-distro/RELEASE/ARCH/base.tar.gz); every check unpacks a fresh copy of it. Delete the
# tarball to make it again (for newer packages). A system of an architecture this machine's
# processor cannot run is run under qemu-user emulation (distro_emulation).

DISTRO_CACHE=${DISTRO_CACHE:-$PWD/build-distro}
DISTRO_HOST_ARCH=$(dpkg --print-architecture)
DISTRO_SETARCH=()
# The qemu-user release seen to start a child process as Qt asks (clone with CLONE_VM,
# CLONE_VFORK and CLONE_PIDFD): Debian 12's 7.2 refuses CLONE_PIDFD there with EINVAL, so
# QProcess cannot start anything; 10.0 (Debian 13, bookworm-backports) starts it.
DISTRO_QEMU_MIN=10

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

# True when release $1 of the archive has architecture $2 (asked of the mirror's Release file).
distro_has_arch() {
  local release=$1 arch=$2 archs
  distro_mirrors "$release"
  archs=$(curl -fsSL "$DISTRO_MIRROR/dists/$release/Release" | sed -n 's/^Architectures: //p') \
    || distro_fail "the Release file of $release could not be read from $DISTRO_MIRROR"
  [[ " $archs " == *" $arch "* ]]
}

# The folder kept for release $1 and architecture $2 (this machine's when not given).
distro_dir() {
  local release=$1 arch=${2:-$DISTRO_HOST_ARCH}
  if [[ $arch == "$DISTRO_HOST_ARCH" ]]; then
    echo "$DISTRO_CACHE/$release"
  else
    echo "$DISTRO_CACHE/$release/$arch"
  fi
}

# qemu-user's name for the Debian architecture $1.
qemu_name() {
  case $1 in
    arm64) echo aarch64 ;;
    armhf | armel) echo arm ;;
    ppc64el) echo ppc64le ;;
    *) echo "$1" ;;
  esac
}

# True when this machine's processor runs programs of architecture $1 itself: its own, and the
# 32-bit one of an amd64 kernel.
distro_native() {
  [[ $1 == "$DISTRO_HOST_ARCH" ]] || [[ $DISTRO_HOST_ARCH == amd64 && $1 == i386 ]]
}

# The version of the qemu-user emulator of architecture $1 installed here ("" if none).
qemu_version() {
  local q
  q=$(qemu_name "$1")
  for binary in "/usr/bin/qemu-$q-static" "/usr/bin/qemu-$q"; do
    [[ -x $binary ]] || continue
    "$binary" --version 2>/dev/null | sed -n '1s/.*version \([0-9][0-9.]*\).*/\1/p'
    return
  done
}

# Makes programs of architecture $1 run here through the kernel's binfmt_misc: Debian's
# qemu-user-static (on Debian 12 from bookworm-backports, for its 7.2 is too old) registered
# by binfmt-support with the fix-binary flag, so that the emulator needs no copy in a chroot.
distro_emulation() {
  local arch=$1 q own version
  distro_native "$arch" && return 0
  q=$(qemu_name "$arch")
  version=$(qemu_version "$arch")
  if [[ -z $version || ${version%%.*} -lt $DISTRO_QEMU_MIN ]] || ! dpkg-query -W -f '${Status}' binfmt-support 2>/dev/null | grep -q 'install ok installed'; then
    own=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    local target=()
    if [[ -z $version || ${version%%.*} -lt $DISTRO_QEMU_MIN ]] && [[ $own == bookworm ]]; then
      distro_mirrors bookworm
      if ! host_sources | grep -q ' bookworm-backports$'; then
        echo "   adding bookworm-backports to apt, for its qemu-user-static"
        echo "deb $DISTRO_MIRROR bookworm-backports main" >/etc/apt/sources.list.d/zorvanti-backports.list
      fi
      target=(-t bookworm-backports)
    fi
    echo "   installing qemu-user-static ${target[*]} and binfmt-support"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends \
      "${target[@]}" qemu-user-static binfmt-support >/dev/null
    version=$(qemu_version "$arch")
    [[ -n $version && ${version%%.*} -ge $DISTRO_QEMU_MIN ]] \
      || distro_fail "qemu-user ${version:-(none)} for $arch is older than $DISTRO_QEMU_MIN"
    [[ -e /proc/sys/fs/binfmt_misc/status ]] || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    # The kernel keeps the emulator it opened when it was registered (fix-binary): registered
    # anew, the one just installed runs.
    for entry in /proc/sys/fs/binfmt_misc/qemu-*; do
      [[ -e $entry ]] || continue
      update-binfmts --disable "${entry##*/}" >/dev/null 2>&1 || true
      update-binfmts --enable "${entry##*/}" >/dev/null
    done
  fi
  [[ -e /proc/sys/fs/binfmt_misc/status ]] || mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
  [[ -e /proc/sys/fs/binfmt_misc/qemu-$q ]] || update-binfmts --enable "qemu-$q" >/dev/null
  grep -q '^flags: .*F' "/proc/sys/fs/binfmt_misc/qemu-$q" \
    || distro_fail "qemu-$q is registered without the fix-binary flag"
}

# A registration made before the emulator was upgraded still runs the old one, which the kernel
# keeps open (fix-binary): seen as the deleted executable of a program of the system at $1
# (architecture $2), every emulator is registered anew.
distro_emulator_fresh() {
  local root=$1 arch=$2 pid exe="" entry
  distro_native "$arch" && return 0
  chroot "$root" /bin/sleep 10 &
  pid=$!
  for _ in $(seq 100); do
    exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || break
    [[ $exe == */chroot ]] || break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ $exe == *" (deleted)" ]] || return 0
  echo "   the registered emulator $exe was replaced: registering the installed one"
  for entry in /proc/sys/fs/binfmt_misc/qemu-*; do
    [[ -e $entry ]] || continue
    update-binfmts --disable "${entry##*/}" >/dev/null 2>&1 || true
    update-binfmts --enable "${entry##*/}" >/dev/null
  done
}

# The environment a program of architecture $1 needs to reach this machine's X server: where
# the emulated program's byte order is not this machine's, qemu-user fails to pass it the file
# descriptor of a shared-memory image (Qt: "xcb_shm_create_segment() failed", then "The X11
# connection broke (error 7)", fd passing), so Qt is told to send its images in the requests.
distro_x_env() {
  distro_native "$1" && return 0
  [[ $(dpkg-architecture -a"$1" -qDEB_HOST_ARCH_ENDIAN 2>/dev/null) != "$(dpkg-architecture -qDEB_HOST_ARCH_ENDIAN)" ]] \
    || return 0
  echo QT_XCB_NO_MITSHM=1
}

# Unpacks a fresh minimal system of release $1 and architecture $3 (this machine's when not
# given) into $2 (made with debootstrap the first time), with apt pointed at the archive and a
# machine id of its own.
distro_unpack() {
  local release=$1 root=$2 arch=${3:-$DISTRO_HOST_ARCH} cache
  cache=$(distro_dir "$release" "$arch")
  distro_mirrors "$release"
  distro_emulation "$arch"
  # A 32-bit system on a 64-bit kernel is told the 32-bit machine by uname, as on its own.
  DISTRO_SETARCH=()
  [[ $arch == "$DISTRO_HOST_ARCH" ]] || ! distro_native "$arch" || DISTRO_SETARCH=(setarch linux32)
  mkdir -p "$cache"
  if [[ ! -s "$cache/base.tar.gz" ]]; then
    echo "   debootstrap a minimal $release for $arch from $DISTRO_MIRROR (once; kept in $cache)"
    rm -rf --one-file-system "$cache/base.tmp"
    debootstrap --arch="$arch" --variant=minbase "$release" "$cache/base.tmp" "$DISTRO_MIRROR" >"$cache/debootstrap.log" 2>&1 \
      || { tail -20 "$cache/debootstrap.log" >&2; distro_fail "debootstrap of $release for $arch failed"; }
    tar -C "$cache/base.tmp" -czf "$cache/base.tar.gz.part" .
    mv "$cache/base.tar.gz.part" "$cache/base.tar.gz"
    rm -rf --one-file-system "$cache/base.tmp"
  fi
  rm -rf --one-file-system "$root"
  mkdir -p "$root"
  tar -C "$root" -xzf "$cache/base.tar.gz"
  distro_emulator_fresh "$root" "$arch"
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
  "${DISTRO_SETARCH[@]}" chroot "$DISTRO_ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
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
