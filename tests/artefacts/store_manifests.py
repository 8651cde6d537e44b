#!/usr/bin/python3
"""Checks the winget and Scoop manifests that packaging/store-manifests wrote
into MANIFESTS for the downloads in DIST published under URL_BASE: each file
against the published rules of its schema (store_manifest_schemas/), the
layout of winget's community repository, and every version, hash, code and
address against the downloads themselves, read here on their own.

Usage: tests/artefacts/store_manifests.py URL_BASE DIST MANIFESTS
"""

import hashlib
import json
import re
import subprocess
import sys
import urllib.parse
import zipfile
from pathlib import Path

import jsonschema
import yaml

SCHEMAS = Path(__file__).resolve().parent / "store_manifest_schemas"
failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def uri(text):
    """Scoop's "uri" format, which jsonschema checks only with an optional
    package: an absolute address of a host."""
    parts = urllib.parse.urlsplit(text)
    return bool(parts.scheme and parts.netloc)


def validate(document, schema, name):
    checker = jsonschema.FormatChecker()
    checker.checks("uri")(uri)
    for error in jsonschema.Draft7Validator(schema, format_checker=checker).iter_errors(document):
        failures.append(f"{name}: {'/'.join(map(str, error.absolute_path)) or 'top'}: {error.message}")


def winget_schema(kind):
    schema = json.loads((SCHEMAS / f"winget-1.10.0-{kind}.json").read_text())
    schema["definitions"] = json.loads((SCHEMAS / "winget-1.10.0-definitions.json").read_text())["definitions"]
    return schema


def msi_rows(msi, table):
    """The rows of TABLE in MSI, each a list of its fields."""
    text = subprocess.run(["msiinfo", "export", str(msi), table],
                          check=True, capture_output=True, text=True).stdout
    return [line.rstrip("\r").split("\t") for line in text.splitlines()[3:]]


def msi_property(msi, name):
    values = [row[1] for row in msi_rows(msi, "Property") if row[0] == name]
    return values[0] if len(values) == 1 else None


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def check_winget(url_base, msi, version, root):
    identifier = "TELVARO.TELVARO"
    folder = root / "manifests/t/TELVARO/TELVARO" / version
    files = sorted(path.relative_to(root).as_posix() for path in root.rglob("*") if path.is_file())
    names = {"version": f"{identifier}.yaml", "installer": f"{identifier}.installer.yaml",
             "defaultLocale": f"{identifier}.locale.en-US.yaml"}
    expect(files == sorted((folder / name).relative_to(root).as_posix() for name in names.values()),
           f"winget: the files are {files}")
    manifests = {}
    for kind, name in names.items():
        path = folder / name
        if path.is_file():
            manifests[kind] = yaml.safe_load(path.read_text())
            validate(manifests[kind], winget_schema(kind), name)
    if len(manifests) != len(names):
        return
    version_manifest, installer, locale = manifests["version"], manifests["installer"], manifests["defaultLocale"]
    for kind, manifest in manifests.items():
        expect(manifest.get("PackageIdentifier") == identifier, f"winget {kind}: PackageIdentifier")
        expect(manifest.get("PackageVersion") == version, f"winget {kind}: PackageVersion is not the MSI's {version}")
        expect(manifest.get("ManifestVersion") == "1.10.0", f"winget {kind}: ManifestVersion")
    expect(version_manifest.get("DefaultLocale") == locale.get("PackageLocale") == "en-US",
           "winget: DefaultLocale is not the defaultLocale manifest's PackageLocale")
    product_code = msi_property(msi, "ProductCode")
    entries = installer.get("AppsAndFeaturesEntries") or [{}]
    expect(installer.get("InstallerType") == "msi" and installer.get("Scope") == "machine",
           "winget installer: not an msi for the machine")
    expect(installer.get("ProductCode") == product_code, f"winget installer: ProductCode is not the MSI's {product_code}")
    expect(entries[0].get("ProductCode") == product_code, "winget installer: the entry's ProductCode")
    expect(entries[0].get("UpgradeCode") == msi_property(msi, "UpgradeCode"), "winget installer: UpgradeCode")
    expect(entries[0].get("DisplayVersion") == version, "winget installer: DisplayVersion")
    expect(installer.get("Commands") == ["TELVARO"], "winget installer: Commands")
    # `winget install --location DIR` sets the MSI's own folder property,
    # which the MSI remembers and reads back.
    switch = re.fullmatch(r'(\w+)="<INSTALLPATH>"', str(installer.get("InstallerSwitches", {}).get("InstallLocation")))
    folder = switch.group(1) if switch else None
    expect(folder in [row[0] for row in msi_rows(msi, "Directory")],
           "winget installer: InstallerSwitches' InstallLocation sets no folder of the MSI")
    # A property-setting action names the property it sets as its Source.
    expect(any(len(row) > 2 and row[2] == folder for row in msi_rows(msi, "CustomAction")),
           f"winget installer: the MSI does not set {folder} to the folder it remembers")
    installers = installer.get("Installers") or [{}]
    expect(installers[0].get("InstallerUrl") == f"{url_base}/{msi.name}", "winget installer: InstallerUrl")
    expect(str(installers[0].get("InstallerSha256")).lower() == sha256(msi), "winget installer: InstallerSha256")


def scoop_hash_rule(rule, text, basename):
    """The hash that Scoop's autoupdate finds in text, a checksums file, by
    the rule's regex: $sha256 a hexadecimal SHA-256, $basename the file's
    name, taken literally."""
    pattern = rule.replace("$sha256", "([a-fA-F0-9]{64})").replace("$basename", re.escape(basename))
    found = re.search(pattern, text, re.MULTILINE)
    return found.group(1) if found else None


def check_scoop(url_base, dist, zip_path, version, root):
    files = sorted(path.name for path in root.iterdir())
    expect(files == ["telvaro.json"], f"scoop: the files are {files}, not telvaro.json alone")
    manifest = json.loads((root / "telvaro.json").read_text())
    validate(manifest, json.loads((SCHEMAS / "scoop.json").read_text()), "telvaro.json")
    download = manifest.get("architecture", {}).get("64bit", {})
    with zipfile.ZipFile(zip_path) as archive:
        members = archive.namelist()
    expect(manifest.get("version") == version, "scoop: version")
    expect(download.get("url") == f"{url_base}/{zip_path.name}", "scoop: url")
    expect(download.get("hash") == sha256(zip_path), "scoop: hash is not the zip's")
    expect(f"{download.get('extract_dir')}/{manifest.get('bin')}" in members,
           "scoop: extract_dir and bin do not name TELVARO.exe in the zip")

    # The bucket's tools find the version by checkver, then write the new
    # manifest from autoupdate with $version replaced: for this release they
    # must find it and write this very manifest.
    releases = url_base.rpartition("/")[0]
    checkver = manifest.get("checkver", {})
    expect(checkver.get("url") == f"{releases}/", "scoop: checkver does not read the folder of all releases")
    found = re.search(checkver.get("regex", "^$"), f'<a href="{version}/{zip_path.name}">')
    expect(found is not None and found.group(1) == version, f"scoop: checkver does not find {version} in its zip's name")
    update = manifest.get("autoupdate", {}).get("architecture", {}).get("64bit", {})
    for key in "url", "extract_dir":
        template = str(update.get(key))
        expect(template.replace("$version", version) == download.get(key),
               f"scoop: autoupdate's {key} for {version} is not the manifest's own")
        expect(version not in template, f"scoop: autoupdate's {key} names {version}, which a later release is not")
    rule = update.get("hash", {})
    # $baseurl is the folder of the download's url.
    expect(rule.get("url") == "$baseurl/SHA256SUMS", "scoop: autoupdate's hash is not read from SHA256SUMS")
    expect(scoop_hash_rule(rule.get("regex", "^$"), (dist / "SHA256SUMS").read_text(), zip_path.name) == sha256(zip_path),
           "scoop: autoupdate's hash rule does not find the zip's hash in SHA256SUMS")


def main(url_base, dist, manifests):
    url_base = url_base.rstrip("/")
    msis = sorted(dist.glob("telvaro-*-windows-x86_64.msi"))
    if len(msis) != 1:
        sys.exit(f"{dist} must hold one Windows installer")
    version = msi_property(msis[0], "ProductVersion")
    check_winget(url_base, msis[0], version, manifests / "winget")
    check_scoop(url_base, dist, dist / f"telvaro-{version}-windows-x86_64.zip", version, manifests / "scoop")
    for failure in failures:
        print(f"store_manifests: {failure}", file=sys.stderr)
    if failures:
        sys.exit(1)
    print(f"store manifests for {version}: winget 1.10.0 and Scoop valid, matching the downloads")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]))
