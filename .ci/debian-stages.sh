# SPDX-FileCopyrightText: The greeting authors
# SPDX-License-Identifier: BSL-1.0
#
# The stages of .ci/run that build the Debian packaging in .ci/debian and
# check its packages as a Debian maintainer does. .ci/run sources this file:
# these stages run as it runs the others, and use its helpers.

# Copies the tree into the new directory given with the Debian packaging in
# .ci/debian, its copyright file completed with the licence's text, as a
# packager has it.
debian_source() {
    copy_tree "$1"
    cp -R .ci/debian "$1/debian"
    {
        echo
        echo "License: BSL-1.0"
        sed 's/^/ /; s/^ $/ ./' LICENSES/BSL-1.0.txt
    } >>"$1/debian/copyright"
}

stage_debian-cross() {
    # A copy of the tree with the Debian packaging. First debhelper's
    # configure, build and test alone, configured without an emulator, as
    # debhelper configures a cross build: configuring says
    # that the tests that run the target's programs are left out, and a
    # target pkg-config that debhelper names but that is not there leaves out
    # its tests (debhelper 13.11 names one; later ones do not). Then two whole
    # package builds, each ending in the two packages: under nocheck, and with
    # every test run under qemu-user with the target's GoogleTest, on a
    # machine that has the target's own C and C++ libraries, as dh_shlibdeps
    # needs; each passes lintian and blhc.
    local work=build/debian-cross
    debian_source "$work/src"
    (
        cd "$work/src"
        local helper named=/usr/bin/aarch64-linux-gnu-pkg-config
        deb() { dpkg-architecture --host-arch arm64 --force --command "$@"; }
        deb dh_auto_configure --buildsystem=cmake --builddirectory=../plain | tee ../plain.log
        grep -F 'no CMAKE_CROSSCOMPILING_EMULATOR' ../plain.log
        if grep -F -- "-DPKG_CONFIG_EXECUTABLE=$named" ../plain.log >/dev/null &&
            [ ! -e "$named" ]; then
            grep -F "pkg-config ($named) was not found" ../plain.log
        fi
        for helper in dh_auto_build dh_auto_test; do
            deb "$helper" --buildsystem=cmake --builddirectory=../plain
        done

        local profile log
        for profile in nocheck check; do
            log=../$profile.log
            rm -f ../*.deb
            if [ "$profile" = nocheck ]; then
                DEB_BUILD_OPTIONS="parallel=4 nocheck" \
                    dpkg-buildpackage -a arm64 -Pnocheck -b -uc -us 2>&1 | tee "$log"
            else
                DEB_BUILD_OPTIONS="parallel=4 crossbuildcanrunhostbinaries" \
                    dpkg-buildpackage -a arm64 -b -uc -us 2>&1 | tee "$log"
                grep -F 'tests passed' "$log"
                if grep -F 'build GoogleTest from' "$log"; then
                    echo "the cross build did not use the target's GoogleTest" >&2
                    return 1
                fi
            fi
            dpkg-deb --contents ../greeting_*_arm64.deb | grep -F ' ./usr/bin/greeting'
            dpkg-deb --field ../greeting_*_arm64.deb Depends | grep -F 'libstdc++6'
            dpkg-deb --contents ../liblineprinter-dev_*_all.deb |
                grep -F ' ./usr/include/LinePrinter/LinePrinter'
            # The two packages can be installed together: no file is in both.
            local package shared
            for package in ../greeting_*_arm64.deb ../liblineprinter-dev_*_all.deb; do
                dpkg-deb --contents "$package" | awk '$1 !~ /^d/ { print $NF }' | sort \
                    >"$package.files"
            done
            shared=$(comm -12 ../greeting_*_arm64.deb.files ../liblineprinter-dev_*_all.deb.files)
            [ -z "$shared" ] || { echo "both packages hold $shared" >&2; return 1; }
            # What a Debian maintainer checks: lintian, at every level, and
            # the hardening flags of every compile and link in the log.
            lintian --info --pedantic --fail-on error,warning,info,pedantic \
                ../greeting_*_arm64.changes
            blhc --debian --all "$log"
        done
    )
}

stage_debian-native() {
    # The native package build twice, the second varied in all that this
    # machine can vary: the time (under a preloaded libfaketime), locale,
    # time zone, umask, environment, home, build path, CPUs, kernel name and
    # address-space layout, but the file order (which needs FUSE), the user
    # and group, and the host and domain names. Both builds run the tests,
    # which must pass, and the packages must be the same.
    local work=build/debian-native
    rm -rf "$work"
    debian_source "$work/src"
    (
        cd "$work/src"
        DEB_BUILD_OPTIONS=parallel=2 reprotest --min-cpus=2 \
            --vary=-fileordering,-user_group,-domain_host --store-dir=../out . '../*.deb' 2>&1 |
            tee ../reprotest.log
        [ "$(grep -c '^100% tests passed' ../reprotest.log)" -eq 2 ] ||
            { echo "the two builds did not each pass the tests" >&2; return 1; }
        grep -Fx 'Reproduction successful' ../reprotest.log
    )

    # The first build's packages, tested as installed in a minimal Debian
    # made from this machine's own sources, with its apt's view of Release
    # files past their Valid-Until date (a mirror's snapshot may be): they
    # are built against this machine's libraries. One tarball serves both
    # tools; neither touches this machine's packages.
    local packages=("$work"/out/control/greeting_*.deb "$work"/out/control/liblineprinter-dev_*.deb)
    local sources suite valid apt_options=() piuparts_options=()
    sources=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(COMPONENT)' \
        'Identifier: Packages' | sort -u | sed 's/^/deb /')
    suite=$(awk '$3 !~ /-/ { print $3; exit }' <<<"$sources")
    [ -n "$suite" ] || { echo "this machine's apt names no Debian release" >&2; return 1; }
    eval "$(apt-config shell valid Acquire::Check-Valid-Until)"
    if [ "${valid:-true}" = false ]; then
        apt_options=(--aptopt='Acquire::Check-Valid-Until "false"')
        piuparts_options=(--no-check-valid-until)
    fi
    # The package lists stay, for autopkgtest's first apt-get install.
    mmdebstrap --variant=apt --skip=cleanup/apt/lists "${apt_options[@]}" "$suite" \
        "$work/testbed.tar.gz" - <<<"$sources"

    # piuparts installs both packages together, removes and purges them, and
    # fails on anything left behind or changed.
    piuparts --basetgz="$work/testbed.tar.gz" --distribution="$suite" --keep-sources-list \
        --no-upgrade-test --fail-on-broken-symlinks "${piuparts_options[@]}" "${packages[@]}"

    # The tests in debian/tests, in a chroot of the testbed that is thrown
    # away after.
    rm -rf "$work/testbed"
    mkdir "$work/testbed"
    tar -C "$work/testbed" -xzf "$work/testbed.tar.gz"
    local status=0
    autopkgtest --apt-upgrade --output-dir="$work/autopkgtest" "${packages[@]}" "$work/src/" \
        -- chroot "$PWD/$work/testbed" || status=$?
    rm -rf "$work/testbed"
    ((status == 0)) || { echo "autopkgtest failed with status $status" >&2; return 1; }
    local test
    for test in greeting library; do
        grep -E "^$test +PASS" "$work/autopkgtest/summary"
    done
}

# The Debian mirror of this machine's apt.
debian_mirror() {
    local mirror
    mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' 'Identifier: Packages' |
        awk '$2 !~ /-/ { print $1; exit }')
    [ -n "$mirror" ] || { echo "this machine's apt names no Debian mirror" >&2; return 1; }
    echo "$mirror"
}

# Makes a throwaway chroot of the Debian release given at the directory
# given, from the mirror given and that release's main suite alone (a
# security archive's newer LLVM may be listed there yet not served), whatever
# its Release file's date: it is only built in. Further arguments are
# packages to install in it.
make_chroot() {
    local mirror=$1 release=$2 root=$3 include=()
    shift 3
    if (($#)); then
        include=("--include=$(IFS=,; echo "$*")")
    fi
    mmdebstrap --variant=apt --skip=cleanup/apt/lists \
        --aptopt='Acquire::Check-Valid-Until "false"' --dpkgopt=force-unsafe-io \
        --dpkgopt='path-exclude=/usr/share/doc/*' --dpkgopt='path-exclude=/usr/share/man/*' \
        "${include[@]+"${include[@]}"}" "$release" "$root" "deb $mirror $release main"
}

# Runs the stage given in a throwaway chroot of the Debian release given,
# with the README's packages and the further packages given installed: a
# copy of the tree runs .ci/run's stage there, in namespaces of its own with
# /proc mounted, within a deadline, with a clean environment. The chroot,
# build/chroot-STAGE/root, is removed however the stage ends.
stage_in_chroot() {
    local system=$1 release=$2 work=build/chroot-$1 mirror packages=()
    shift 2
    rm -rf --one-file-system "$work"
    mkdir -p "$work"
    trap "rm -rf --one-file-system $(printf %q "$work/root")" EXIT
    mirror=$(debian_mirror) || return 1
    mapfile -t packages < <(stage_packages tests)
    packages+=("$@")
    make_chroot "$mirror" "$release" "$work/root" "${packages[@]}" >"$work/chroot.log" 2>&1 || {
        cat "$work/chroot.log" >&2
        echo "could not make the $release chroot with ${packages[*]}" >&2
        return 1
    }
    copy_tree "$work/root/work/greeting"
    with_deadline 1800 unshare --mount --propagation private --pid --fork --kill-child \
        sh -c 'mount -t proc proc "$1/proc" && exec chroot "$1" /usr/bin/env -i \
            PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 GREETING_CI_CHROOT=1 \
            bash /work/greeting/.ci/run "$2"' sh "$work/root" "$system"
}

# The Debian releases whose compilers the compilers stage builds with, oldest
# first.
compiler_releases=(bullseye bookworm trixie sid)

# Runs .ci/compilers/check with the arguments given in the chroot given, in
# namespaces of its own with /proc mounted, so that its mounts and processes
# end with it, within a deadline.
in_chroot() {
    local root=$1
    shift
    with_deadline 1800 unshare --mount --propagation private --pid --fork --kill-child \
        sh -c 'mount -t proc proc "$1/proc" && exec chroot "$@"' sh "$root" /work/compilers/check "$@"
}

stage_compilers() {
    # A throwaway chroot of each release (make_chroot). Each offers its g++-N
    # and clang-N; each version is taken in the oldest release that offers
    # it, where its oldest users have it, and of those that a release is
    # given, the oldest and the newest of each family are built with, and
    # those of BUILDING.md's table. The releases' builds run side by side.
    local work=build/compilers mirror release root status failed=()
    rm -rf --one-file-system "$work"
    mkdir -p "$work"
    trap 'rm -rf --one-file-system build/compilers/root-*' EXIT
    mirror=$(debian_mirror) || return 1
    local -A jobs=()
    for release in "${compiler_releases[@]}"; do
        root=$work/root-$release
        make_chroot "$mirror" "$release" "$root" >"$work/$release.log" 2>&1 &
        jobs[$release]=$!
    done
    for release in "${compiler_releases[@]}"; do
        wait "${jobs[$release]}" && continue
        cat "$work/$release.log" >&2
        failed+=("making the $release chroot")
    done
    ((${#failed[@]} == 0)) || { echo "failed: ${failed[*]}" >&2; return 1; }

    # The files that the builds need, with what the README says, read by
    # tests/doc_block.cmake: the program's output (the block after the
    # README's first paragraph, less its "$ greeting"), its message on a
    # failed write (main.cpp's, which the README's tests hold the README to),
    # and myapp; and the library's package, as this build installs it under
    # /usr/local, for the oldest release's consumers.
    local readme=$work/readme
    mkdir -p "$readme"
    block() { cmake -DFILE=README.md "-DLABEL=$1" -P tests/doc_block.cmake; }
    block 'under the Boost Software License 1.0.' | sed 1d >"$readme/greeting.out"
    sed -n 's/.*std::cerr << "\(.*\)\\n";$/\1/p' main.cpp >"$readme/greeting.err"
    [ -s "$readme/greeting.out" ] && [ -s "$readme/greeting.err" ] ||
        { echo "the README's output of the program, or main.cpp's message, was not found" >&2; return 1; }
    local file
    for file in CMakeLists.txt main.cpp meson.build; do
        block "\`myapp/$file\`:" >"$readme/$file"
    done
    block 'Built and run from the directory that holds `myapp`:' >"$readme/cmake.console"
    block '**With pkg-config**, from the directory that holds `myapp`:' >"$readme/pkg-config.console"
    block 'Built and run with Meson from the directory that holds `myapp`:' >"$readme/meson.console"
    for release in "${compiler_releases[@]}"; do
        root=$work/root-$release
        mkdir "$root/work"
        cp LinePrinter main.cpp "$root/work/"
        cp -R .ci/compilers "$root/work/compilers"
        cp .ci/deadline.sh "$root/work/compilers/"
        cp -R "$readme" "$root/work/readme"
    done
    cmake -S . -B "$work/package" -DBUILD_TESTING=OFF >/dev/null
    DESTDIR="$PWD/$work/root-${compiler_releases[0]}" \
        cmake --install "$work/package" --prefix /usr/local --component greeting_Development \
        >/dev/null

    local -A chosen=()
    local package offered family packages=() built=() listed
    listed=$(table_compilers) || return 1
    for release in "${compiler_releases[@]}"; do
        offered=$(in_chroot "$work/root-$release" list) ||
            { echo "could not list what $release offers" >&2; return 1; }
        packages=()
        for family in 'g++' clang; do
            local new=() kept=() left=() index
            for package in $offered; do
                [[ $package == "$family-"* ]] && [ -z "${chosen[$package]:-}" ] || continue
                chosen[$package]=$release
                new+=("$package")
            done
            # The oldest, the newest, and those of the table, which keeps
            # the stage to minutes.
            for index in "${!new[@]}"; do
                package=${new[$index]}
                if ((index == 0 || index == ${#new[@]} - 1)) ||
                    grep -qxF "$package" <<<"$listed"; then
                    kept+=("$package")
                else
                    left+=("$package")
                fi
            done
            ((${#left[@]} == 0)) || echo "$release: leaving out ${left[*]}, which the table lacks"
            packages+=("${kept[@]+"${kept[@]}"}")
        done
        built+=("${packages[@]+"${packages[@]}"}")
        # The oldest release builds the README's myapp; Debian 13, whose
        # LLVM has a libc++ for WASI, and a wasmedge, the program for WASI.
        local consumers=()
        [ "$release" != "${compiler_releases[0]}" ] || consumers=(--consumers)
        [ "$release" != trixie ] || consumers+=(--wasi)
        in_chroot "$work/root-$release" build "$release" \
            "${consumers[@]+"${consumers[@]}"}" "${packages[@]+"${packages[@]}"}" \
            >"$work/$release.log" 2>&1 &
        jobs[$release]=$!
    done
    for release in "${compiler_releases[@]}"; do
        status=0
        wait "${jobs[$release]}" || status=$?
        echo "== compilers: $release"
        cat "$work/$release.log"
        ((status == 0)) || failed+=("$release (status $status)")
    done
    ((${#failed[@]} == 0)) || { echo "the builds failed in: ${failed[*]}" >&2; return 1; }
    compiler_table "${built[@]}"
}

# The compilers of BUILDING.md's table, g++-N and clang-N, one a line.
table_compilers() {
    local family prefix row version
    for family in GCC Clang; do
        prefix=g++
        [ "$family" = GCC ] || prefix=clang
        row=$(grep -E "^\| $family \| " BUILDING.md) ||
            { echo "BUILDING.md's table of compilers has no row | $family |" >&2; return 1; }
        for version in $(cut -d '|' -f 3 <<<"$row" | grep -oE '[0-9]+'); do
            echo "$prefix-$version"
        done
    done
}

# Fails unless each compiler of BUILDING.md's table is among the packages
# given, which were built with: one that no release offers any more leaves
# the table by a change to it. One built with that it lacks is named, to be
# added.
compiler_table() {
    local package listed missing=() new=()
    listed=$(table_compilers) || return 1
    for package in $listed; do
        [[ " $* " == *" $package "* ]] || missing+=("$package")
    done
    for package; do
        grep -qxF "$package" <<<"$listed" || new+=("$package")
    done
    ((${#new[@]} == 0)) ||
        echo "note: built with ${new[*]}, which BUILDING.md's table of compilers lacks"
    ((${#missing[@]} == 0)) || {
        echo "BUILDING.md's table of compilers lists ${missing[*]}, which no release here" \
            "offers: take them out of it" >&2
        return 1
    }
    echo "every compiler in BUILDING.md's table was built with"
}
