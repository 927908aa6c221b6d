# Sourced by ./run, ./check and ./bench: the Debian packages that each needs, and how they are built.

build_packages=(g++ cmake ninja-build pkg-config ccache mold libsdl2-dev libavformat-dev libavcodec-dev
    libavutil-dev libswscale-dev libswresample-dev libjpeg62-turbo-dev libturbojpeg0-dev libfreetype-dev
    zlib1g-dev xfonts-base fonts-materialdesignicons-webfont libgtest-dev libgmock-dev libbenchmark-dev)
judge_packages=(dosfstools mtools libdbd-xbase-perl ffmpeg xvfb xauth xdotool)
check_packages=(clang-format clang clang-tidy libclang-rt-dev)

# fsck.fat lives where an ordinary user's PATH does not look.
export PATH=$PATH:/usr/sbin:/sbin

is_installed() {
    [[ $(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]
}

install_packages() {
    if ! command -v apt-get >/dev/null; then
        echo "This is not Debian, so nothing is installed for you. Kestrel needs the equivalents of: $*" >&2
        return
    fi
    local package missing=() as_root=()
    for package; do is_installed "$package" || missing+=("$package"); done
    ((${#missing[@]})) || return 0
    if ((EUID != 0)); then
        if ! command -v sudo >/dev/null; then
            echo "Please install these packages as root: ${missing[*]}" >&2
            exit 1
        fi
        as_root=(sudo)
    fi
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure DIRECTORY [CMAKE OPTION]...
configure() {
    [[ -f $1/build.ninja ]] || cmake -S "$root" -B "$1" -G Ninja --log-level=WARNING "${@:2}" >/dev/null
}
