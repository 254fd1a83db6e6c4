#!/usr/bin/env bash
# Sourced by the install tests. The project has no homepage yet, and AppStream 1.0 warns of a metainfo
# without one (url-homepage-missing, a warning its validator lets a component without a homepage lower).
# appstream_check COMMAND PATH runs "appstreamcli COMMAND --no-net PATH" (validate for a file,
# validate-tree for an installed tree, as lintian runs it) and succeeds when the validator passes or
# when that warning is its only warning or error; otherwise it prints the report and fails. Once the
# metainfo names a homepage, the validator passes outright.
appstream_check() {
    local report status=0
    report=$(appstreamcli "$1" --no-net "$2" 2>&1) || status=$?
    [ "$status" = 0 ] && return 0
    # validate-tree indents its lines.
    if grep -qE '^ *W: [^ ]*: url-homepage-missing( |$)' <<< "$report" &&
        ! grep -E '^ *[EW]: ' <<< "$report" | grep -qvE '^ *W: [^ ]*: url-homepage-missing( |$)'; then
        return 0
    fi
    echo "$report"
    return 1
}
