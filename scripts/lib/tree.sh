# shellcheck shell=bash
# A clean copy of the source tree. Sourced by scripts/package and by the
# tests that put the tree into a fresh Debian root (tests/paket/).

# copy_tree SOURCE TARGET: copies the source tree SOURCE into the folder
# TARGET (made if need be), without build output: the files git knows, as
# they are now, in a clone; everything but .git, build*, out and obj-* in a
# tree without git (a release tarball).
copy_tree() {
    mkdir -p "$2"
    (
        cd "$1" || exit
        if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf -
        else
            tar --exclude=./.git --exclude='./build*' --exclude=./out --exclude='./obj-*' -cf - .
        fi
    ) | tar -xf - -C "$2"
}
