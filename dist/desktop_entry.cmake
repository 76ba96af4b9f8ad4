# Run by `cmake --install`: writes the desktop entry with the installed program's full path in
# its Exec line, so the menu starts the game even when the prefix's bin/ is not on the PATH (a
# ~/.local/bin made by this install is not, until the next login). That path is known only now
# (--prefix, DESTDIR), hence a script rather than a plain file copy.
# In: GROUNDWORKS_DESKTOP_TEMPLATE, GROUNDWORKS_BINDIR and GROUNDWORKS_APPLICATIONS_DIR (relative
# to the prefix unless absolute).
foreach(dir BINDIR APPLICATIONS_DIR)
    if(IS_ABSOLUTE "${GROUNDWORKS_${dir}}")
        set(${dir} "${GROUNDWORKS_${dir}}")
    else()
        set(${dir} "${CMAKE_INSTALL_PREFIX}/${GROUNDWORKS_${dir}}")
    endif()
endforeach()
set(program "${BINDIR}/groundworks")
if(program MATCHES "[\n\r\t]")
    message(FATAL_ERROR "a desktop entry cannot start a program whose path holds a control character: ${program}")
endif()
# The format's Exec quoting: a path with anything but plain characters is put in double quotes,
# where ", `, $ and \ take a backslash; the string escape then doubles every backslash; % is %%.
set(exec "${program}")
if(exec MATCHES "[^A-Za-z0-9/._+-]")
    string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\\\"" exec "${exec}")
    string(REPLACE "`" "\\\\`" exec "${exec}")
    string(REPLACE "$" "\\\\$" exec "${exec}")
    set(exec "\"${exec}\"")
endif()
string(REPLACE "%" "%%" exec "${exec}")

file(READ "${GROUNDWORKS_DESKTOP_TEMPLATE}" entry)
string(REPLACE "@GROUNDWORKS_PROGRAM@" "${exec}" entry "${entry}")
get_filename_component(name "${GROUNDWORKS_DESKTOP_TEMPLATE}" NAME_WLE)
# Written straight into place (no file shared in the build folder, so installs into two prefixes
# at once cannot swap entries), then reported and listed in the manifest as file(INSTALL) does.
set(destination "$ENV{DESTDIR}${APPLICATIONS_DIR}/${name}")
message(STATUS "Installing: ${destination}")
file(WRITE "${destination}" "${entry}")
# Readable by every user of a system-wide install, whatever the installer's umask.
file(CHMOD "${destination}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}")
