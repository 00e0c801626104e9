#!/usr/bin/python3
"""Sets what wixl takes from the moment of the build in an MSI's summary information: the times
of creation and last save become the release's, and the package code, random from wixl, becomes
a name-based UUID of the package's bytes. Two builds of the same sources then give the same
file, while any change to the package gives it a new package code, as Windows Installer needs.

    msi_summary.py MSI EPOCH NAMESPACE

EPOCH is the time in seconds since 1970, NAMESPACE the UUID the package code is made under.
Needs Debian's Python with its bindings of libmsi (python3-gi, gir1.2-libmsi-1.0).
"""
import hashlib
import sys
import uuid

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

# FILETIME counts 100-nanosecond steps from 1601-01-01.
SECONDS_1601_TO_1970 = 11644473600


def set_summary(path, package_code, filetime=None):
    database = Libmsi.Database.new(path, Libmsi.DbFlags.TRANSACT, None)
    summary = Libmsi.SummaryInfo.new(database, 3)
    if filetime is not None:
        summary.set_filetime(Libmsi.Property.CREATED_TM, filetime)
        summary.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
    summary.set_string(Libmsi.Property.UUID, "{%s}" % str(package_code).upper())
    summary.persist()
    database.commit()


def main():
    path, epoch, namespace = sys.argv[1], int(sys.argv[2]), uuid.UUID(sys.argv[3])
    # First the fixed times and a nil package code, so that the bytes hashed next hold nothing
    # of this moment; then the package code made from them.
    set_summary(path, uuid.UUID(int=0), (epoch + SECONDS_1601_TO_1970) * 10**7)
    with open(path, "rb") as package:
        digest = hashlib.sha256(package.read()).hexdigest()
    set_summary(path, uuid.uuid5(namespace, digest))


if __name__ == "__main__":
    main()
