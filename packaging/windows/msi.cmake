# Makes the Windows Installer package of a built Windows build folder:
#
#   cmake -DSETTINGS=msi_settings.cmake -DOUTPUT=PACKAGE.msi [-DVERSION=X.Y.Z] -P msi.cmake
#
# SETTINGS is written by the build (packaging/windows); VERSION, which defaults to the build's,
# lets the tests make an older or newer package of the same programs. The programs, the licence
# and the README are the ZIP's: the build's install rules put them, stripped, into a staging
# folder. Every input that carries a time gets the release's, so that the package is the same
# from one build to the next.
include("${SETTINGS}")
if(NOT DEFINED VERSION)
  set(VERSION "${SEGCODE_MSI_VERSION}")
endif()

# strip stamps each program with the time it says (or, without it, with the moment it runs).
set(ENV{SOURCE_DATE_EPOCH} "${SEGCODE_MSI_EPOCH}")
set(stage "${OUTPUT}.stage")
set(draft "${OUTPUT}.draft.msi")
file(REMOVE_RECURSE "${stage}" "${draft}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${SEGCODE_MSI_BUILD_DIR}" --prefix "${stage}"
                        --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# The cabinet keeps each file's time.
file(GLOB staged "${stage}/*")
execute_process(COMMAND touch -d "@${SEGCODE_MSI_EPOCH}" ${staged} COMMAND_ERROR_IS_FATAL ANY)

# Each version is its own product, as a major upgrade needs, and keeps its code from build to
# build: a name-based UUID of the version under the upgrade code, which all versions share.
# wixl takes the files from the folder it runs in.
string(UUID product_code NAMESPACE "${SEGCODE_MSI_UPGRADE_CODE}" NAME "${VERSION}" TYPE SHA1
       UPPER)
execute_process(
  COMMAND "${SEGCODE_MSI_WIXL}" --arch x64 -o "${draft}"
          -D "Name=${SEGCODE_MSI_NAME}" -D "Version=${VERSION}"
          -D "ProductCode=${product_code}" -D "UpgradeCode=${SEGCODE_MSI_UPGRADE_CODE}"
          -D "Manufacturer=${SEGCODE_MSI_MANUFACTURER}" -D "Description=${SEGCODE_MSI_DESCRIPTION}"
          -D "HelpLink=${SEGCODE_MSI_HELP_LINK}"
          "${SEGCODE_MSI_SOURCE}"
  WORKING_DIRECTORY "${stage}"
  COMMAND_ERROR_IS_FATAL ANY)

# The install folder at the end of the system PATH, taken out again on uninstall: "=" sets the
# variable on install, "-" removes what was added on uninstall, "*" makes it the system's, and
# "[~];" keeps the value there was before. Newer wixl (Debian 13's) makes the Environment table,
# empty; older wixl (Debian 12's) does not.
execute_process(COMMAND "${SEGCODE_MSI_MSIINFO}" tables "${draft}" OUTPUT_VARIABLE tables
                COMMAND_ERROR_IS_FATAL ANY)
set(create_environment "")
if(NOT tables MATCHES "(^|\n)Environment\n")
  set(create_environment -q "CREATE TABLE `Environment` (`Environment` CHAR(72) NOT NULL, \
`Name` CHAR(255) NOT NULL LOCALIZABLE, `Value` CHAR(255) LOCALIZABLE, \
`Component_` CHAR(72) NOT NULL PRIMARY KEY `Environment`)")
endif()
execute_process(
  COMMAND "${SEGCODE_MSI_MSIBUILD}" "${draft}" ${create_environment}
          -q "INSERT INTO `Environment` (`Environment`, `Name`, `Value`, `Component_`) \
VALUES ('PATH', '=-*PATH', '[~];[INSTALLDIR]', 'command')"
          -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) \
VALUES ('RemoveEnvironmentStrings', 3300)"
          -q "INSERT INTO `InstallExecuteSequence` (`Action`, `Sequence`) \
VALUES ('WriteEnvironmentStrings', 5200)"
  COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND "${SEGCODE_MSI_PYTHON}" "${SEGCODE_MSI_SUMMARY_SCRIPT}" "${draft}"
                        "${SEGCODE_MSI_EPOCH}" "${SEGCODE_MSI_UPGRADE_CODE}"
                COMMAND_ERROR_IS_FATAL ANY)

file(RENAME "${draft}" "${OUTPUT}")
file(REMOVE_RECURSE "${stage}")
