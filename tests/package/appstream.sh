# shellcheck shell=bash
# Sourced by the package tests: what AppStream's tools, and so the software
# centres that show their catalogs, make of the game.

# The game's AppStream id, which also names its metainfo file.
APPSTREAM_ID=org.example.blockhop

# Prints, one a line as "severity: tag", what appstreamcli's YAML report on
# standard input (one document for each file it checked) finds, and "none:
# no-verdict" when no document in it says whether its check passed: the
# validator did not finish. The report is parsed, not matched as text: its
# layout and quoting differ between AppStream's versions, and its text
# output marks lines with a character that is one or three bytes wide as the
# locale says.
appstream_issues() {
    yq -r --slurp 'map(select(type == "object")) |
        (.[] | .Issues // [] | .[] | "\(.severity): \(.tag)"),
        (if any(.[]; has("Passed")) then empty else "none: no-verdict" end)'
}

# Prints the issues in appstreamcli's YAML report on standard input that
# fail a check (errors, warnings, no verdict), one a line, but the missing
# homepage: the project has none yet.
appstream_faults() {
    appstream_issues | grep -Ev '^(info|pedantic): |^warning: url-homepage-missing$' || true
}

# Fails when appstreamcli finds an error in the metainfo file $1, or any
# warning but the missing homepage. What it finds is shown.
expect_valid_metainfo() {
    local report faults
    report="$(appstreamcli validate --no-net --format=yaml "$1" 2>/dev/null)" || true
    echo "appstreamcli validate: $(appstream_issues <<<"$report" | paste -sd ' ')"
    faults="$(appstream_faults <<<"$report")"
    if [ -n "$faults" ]; then
        echo "the metainfo is not valid AppStream: $(paste -sd ' ' <<<"$faults")" >&2
        return 1
    fi
}

# Whether appstreamcli, checking the installed tree $1 as lintian has it do,
# fails the tree for the missing homepage alone: Debian 13's warns of it and
# then fails the tree, and the game has no homepage yet.
fails_for_homepage_alone() {
    local report
    report="$(appstreamcli validate-tree --no-net --format=yaml "$1" 2>/dev/null)" && return 1
    [ -z "$(appstream_faults <<<"$report")" ] &&
        appstream_issues <<<"$report" | grep -qx 'warning: url-homepage-missing'
}

# Prints, one a line, the lintian warnings that the package whose files are
# in the folder $1 may draw through no fault of its own: Debian 13's lintian
# passes on appstreamcli's failure for the missing homepage as a warning.
# A lintian override cannot say so: Debian 12's lintian does not know the
# tag and calls the override an error (alien-tag), and it would add a file
# to the package.
excused_lintian_warnings() {
    if fails_for_homepage_alone "$1"; then
        echo appstream-metadata-validation-failed
    fi
}

# Fails unless the newest release that the metainfo file $1 lists is the
# newest entry of the Debian changelog $2: the same version, on the same day.
expect_release_of_changelog() {
    local listed newest date
    listed="$(xmllint --xpath \
        'concat(/component/releases/release[1]/@version, " ", /component/releases/release[1]/@date)' "$1")"
    date="$(dpkg-parsechangelog -l "$2" -S Date)"
    newest="$(dpkg-parsechangelog -l "$2" -S Version) $(date -u -d "$date" +%F)"
    if [ "$listed" != "$newest" ]; then
        echo "the metainfo's newest release is '$listed', debian/changelog's '$newest'" >&2
        return 1
    fi
}

# Prints the name of the cached 64-pixel icon (the size every software
# centre has) of the one component in the gzipped catalog $1; fails unless
# the catalog lists exactly one, the game's.
catalog_icon() {
    local catalog count id
    catalog="$(zcat "$1")"
    count="$(xmllint --xpath 'count(/components/component)' - <<<"$catalog")"
    id="$(xmllint --xpath 'string(/components/component/id)' - <<<"$catalog")"
    if [ "$count" != 1 ] || [ "$id" != "$APPSTREAM_ID" ]; then
        echo "the catalog lists $count components ($id), expected $APPSTREAM_ID alone" >&2
        return 1
    fi
    xmllint --xpath 'string(/components/component/icon[@type="cached"][@width="64"][not(@scale)])' - \
        <<<"$catalog"
}

# Composes the catalog of the installed tree $1 (the system's root, holding
# usr/) into the folder $2, as a distribution does for what it installs, and
# fails unless it lists the game alone, with its icon, and raises no error.
expect_composed_listing() {
    local report status=0 icon
    report="$(appstreamcli compose --no-net --no-color --origin=blockhop \
        --result-root="$2" --print-report=full "$1" 2>&1)" || status=$?
    echo "appstreamcli compose: $report"
    if [ "$status" -ne 0 ] || grep -Eq '^ *E: ' <<<"$report"; then
        echo "composing the catalog failed or raised errors" >&2
        return 1
    fi
    icon="$(catalog_icon "$2/usr/share/swcatalog/xml/blockhop.xml.gz")" || return 1
    if [ -z "$icon" ] || [ ! -s "$2/usr/share/swcatalog/icons/blockhop/64x64/$icon" ]; then
        echo "the catalog has no 64-pixel icon for the game" >&2
        return 1
    fi
}

# Puts the package $1 alone in a local archive laid out as Debian's, in the
# folder $2, and makes the archive's software centre data as Debian does,
# with appstream-generator (offline); fails unless the data lists the game
# alone, with its icon, and no hint of an error. The hints are shown.
expect_archive_listing() {
    local arch archive="$2/archive" workspace="$2/workspace" hints data icon
    arch="$(dpkg-deb --field "$1" Architecture)"
    mkdir -p "$archive/pool/main" "$archive/dists/local/main/binary-$arch" "$workspace"
    cp "$1" "$archive/pool/main/"
    (cd "$archive" && dpkg-scanpackages --arch "$arch" pool 2>/dev/null) |
        gzip -n >"$archive/dists/local/main/binary-$arch/Packages.gz"
    cat >"$workspace/asgen-config.json" <<CONFIG
{
  "ProjectName": "blockhop",
  "ArchiveRoot": "$archive",
  "Backend": "debian",
  "MetadataType": "XML",
  "Features": {"noDownloads": true, "optimizePNGSize": false, "screenshotVideos": false},
  "Suites": {"local": {"sections": ["main"], "architectures": ["$arch"]}}
}
CONFIG
    if ! appstream-generator run local -w "$workspace" >"$2/generator.log" 2>&1; then
        cat "$2/generator.log" >&2
        echo "appstream-generator failed" >&2
        return 1
    fi
    hints="$(zcat "$workspace/export/hints/local/main/Hints-$arch.json.gz" |
        jq -r --slurpfile known "$workspace/export/hints/local/hint-definitions.json" \
            '.[].hints[][] | "\($known[0][.tag].severity // "unknown"): \(.tag)"')"
    echo "appstream-generator hints: ${hints:-none}"
    if grep -q '^error: ' <<<"$hints"; then
        echo "appstream-generator raises errors" >&2
        return 1
    fi
    data="$workspace/export/data/local/main"
    icon="$(catalog_icon "$data/Components-$arch.xml.gz")" || return 1
    if [ -z "$icon" ] || ! tar -tzf "$data/icons-64x64.tar.gz" | grep -qxF "$icon"; then
        echo "the archive's data has no 64-pixel icon for the game" >&2
        return 1
    fi
}
