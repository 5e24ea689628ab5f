#!/bin/sh
# start-in-data-dir NAME PROGRAM [ARGUMENT...]
# Runs PROGRAM in the directory NAME under the user's data directory
# ($XDG_DATA_HOME, or ~/.local/share when it is unset, empty or relative, as
# the XDG base directory rules say), made when missing and readable by the
# user alone. A desktop launcher would start it in / or the home directory;
# the programs keep their files in the directory they start in.
set -eu

if [ "$#" -lt 2 ]; then
    echo "usage: start-in-data-dir NAME PROGRAM [ARGUMENT...]" >&2
    exit 2
fi
name=$1
shift
case "$name" in
    "" | . | .. | */*)
        echo "start-in-data-dir: not a directory name: $name" >&2
        exit 2 ;;
esac

data=${XDG_DATA_HOME:-}
case "$data" in
    /*) ;;
    *)
        if [ -z "${HOME:-}" ] || [ "${HOME#/}" = "$HOME" ]; then
            echo "start-in-data-dir: neither XDG_DATA_HOME nor HOME names an absolute directory" >&2
            exit 1
        fi
        data=$HOME/.local/share ;;
esac

dir=$data/$name
# The parents as the XDG rules make them (0700 for a new data directory).
(umask 077 && mkdir -p -- "$dir")
cd -- "$dir"
exec "$@"
