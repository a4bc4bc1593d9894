# Sourced by demo.sh and test.sh: installs the Debian packages the build needs, only those missing.
AH_PACKAGES=(qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools libboost-dev cmake g++ make fonts-dejavu-core
    libqt5sql5-sqlite libsqlite3-dev libqt5sql5-psql postgresql qtmultimedia5-dev libqt5multimedia5-plugins valgrind mosquitto libmosquitto-dev libpq-dev pkg-config)

ah_install_missing() {
    local missing=()
    local pkg
    for pkg in "${AH_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
