# What `cmake --install` (and the Debian package) puts where:
#
#   bin/                     the programs
#   lib/lorvik/              the suite's shared libraries (private: found through the programs' run path)
#   share/lorvik/            the shipped data a user's program folder is made from (with the
#                            user's guide USER.md) and the keyword dictionary dict/
#   share/doc/lorvik/        README, copyright, changelog, scheduling examples
#   share/man/man1/          a manual page per program (from its --help)
#   share/applications/, share/icons/, lib/systemd/user/   desktop entry, icon, scheduled runs
#
# Nothing lands at the prefix root. The build tree's app/ folder stays a complete program folder.
# The programs find the data and the libraries relative to themselves ("../share/lorvik",
# "../lib/lorvik"), so these two folders are fixed here and not taken from GNUInstallDirs.
include(GNUInstallDirs)
if(NOT CMAKE_INSTALL_BINDIR STREQUAL "bin")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR must be bin: the programs find ../share/lorvik and ../lib/lorvik from there")
endif()

set(LORVIK_INSTALL_LIBDIR lib/lorvik)
set(LORVIK_INSTALL_DATADIR share/lorvik)
set(LORVIK_INSTALL_DOCDIR share/doc/lorvik)

# Programs: the run path leads from bin/ to the private libraries.
set(lorvik_installed_programs)
foreach(program lorvikmetaspider_excel lorvikmain lorvik-export shp-extract twe-keywords lorvikcookieget
        lorvik-demo-engine)
  if(TARGET ${program})
    list(APPEND lorvik_installed_programs ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${LORVIK_INSTALL_LIBDIR}")
  endif()
endforeach()
install(TARGETS ${lorvik_installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(lorvik_installed_libraries)
foreach(library LorvikSHP LorvikTWE lorvikwebsiteclassify)
  if(TARGET ${library})
    list(APPEND lorvik_installed_libraries ${library})
    set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
  endif()
endforeach()
install(TARGETS ${lorvik_installed_libraries} LIBRARY DESTINATION ${LORVIK_INSTALL_LIBDIR})

# Shipped data. Files a developer may have edited in app/ (the task list, the configuration, the
# site table) are made afresh from data/ for the install, so a build tree's own tasks and settings
# never end up in a package.
set(stage ${CMAKE_BINARY_DIR}/install-data)
set(staged)
function(lorvik_stage_data source target)
  lorvik_datafile_flags(flags ${ARGN})
  if(flags)
    add_custom_command(OUTPUT ${stage}/${target}
      COMMAND lorvik-datafile ${flags} ${source} ${stage}/${target}
      DEPENDS ${source} lorvik-datafile
      COMMENT "Install data: ${target}" VERBATIM)
  else()
    add_custom_command(OUTPUT ${stage}/${target}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${stage}/${target}
      DEPENDS ${source}
      COMMENT "Install data: ${target}" VERBATIM)
  endif()
  set(staged ${staged} ${stage}/${target} PARENT_SCOPE)
endfunction()

set(data ${CMAKE_SOURCE_DIR}/data)
lorvik_stage_data(${data}/serverconfig.xml serverconfig.xml TO_GBK)
lorvik_stage_data(${data}/engine.xml engine.xml TO_GBK)
lorvik_stage_data(${data}/enginerule.xml engineruleaes.xml TO_GBK SCRAMBLE)
lorvik_stage_data(${data}/sitelist.txt sitelist.txt TO_GBK)
lorvik_stage_data(${data}/websiteclassify/websiteclassify.txt websiteclassify.txt TO_GBK)
lorvik_stage_data(${data}/0renwu.xml 0renwu.xml)
# The sentiment dictionary as the build combined it from its separately licensed lists.
lorvik_stage_data(${CMAKE_BINARY_DIR}/data/catetorydic.txt catetorydicaes.txt TO_GBK SCRAMBLE)

# The changelog of the package, compressed as Debian wants it (no name or time in the header).
find_program(GZIP_EXECUTABLE gzip REQUIRED)
add_custom_command(OUTPUT ${stage}/doc/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/doc
  COMMAND ${GZIP_EXECUTABLE} -9 -n -c ${CMAKE_SOURCE_DIR}/contrib/debian/changelog > ${stage}/doc/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/contrib/debian/changelog
  COMMENT "Install data: changelog.gz")

# The systemd units name the installed collector, so they are made at install time for the prefix
# given then (`cmake --install --prefix`, the package's /usr). The same units are made for the
# build tree's app/ folder at configure time; the tests check those with systemd-analyze.
set(lorvik_units lorvik-collector.service lorvik-collector.timer lorvik-collector-restart.path)
set(LORVIK_UNIT_BINDIR ${LORVIK_APP_DIR})
set(LORVIK_UNIT_GUIDE ${CMAKE_SOURCE_DIR}/docs/USER.md)
foreach(unit ${lorvik_units})
  configure_file(${CMAKE_SOURCE_DIR}/contrib/systemd/${unit}.in ${CMAKE_BINARY_DIR}/contrib/systemd/${unit} @ONLY)
endforeach()
install(CODE "
  set(LORVIK_UNIT_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(LORVIK_UNIT_GUIDE \"\${CMAKE_INSTALL_PREFIX}/${LORVIK_INSTALL_DATADIR}/USER.md\")
  foreach(unit ${lorvik_units})
    configure_file(\"${CMAKE_SOURCE_DIR}/contrib/systemd/\${unit}.in\" \"${stage}/systemd/\${unit}\" @ONLY)
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/user\" TYPE FILE FILES \"${stage}/systemd/\${unit}\")
  endforeach()")

# A manual page per installed program, made from its --help.
foreach(program ${lorvik_installed_programs})
  add_custom_command(OUTPUT ${stage}/man/${program}.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/man
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program} -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${stage}/man/${program}.1.gz -DGZIP=${GZIP_EXECUTABLE} -P ${CMAKE_SOURCE_DIR}/cmake/help_to_man.cmake
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/cmake/help_to_man.cmake
    COMMENT "Manual page of ${program}" VERBATIM)
  list(APPEND lorvik_manual_pages ${stage}/man/${program}.1.gz)
endforeach()
install(FILES ${lorvik_manual_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

add_custom_target(install_data ALL DEPENDS ${staged} ${stage}/doc/changelog.gz ${lorvik_manual_pages})

install(FILES ${staged} DESTINATION ${LORVIK_INSTALL_DATADIR} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ
        WORLD_READ)
# The keyword dictionary is built into app/dict by the build.
install(DIRECTORY ${LORVIK_APP_DIR}/dict DESTINATION ${LORVIK_INSTALL_DATADIR}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The guide goes into every user's folder too: the task manager's help button shows it from there.
install(FILES ${CMAKE_SOURCE_DIR}/docs/USER.md DESTINATION ${LORVIK_INSTALL_DATADIR})

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/contrib/debian/copyright ${stage}/doc/changelog.gz
        DESTINATION ${LORVIK_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/contrib/cron/lorvik-collector.cron DESTINATION ${LORVIK_INSTALL_DOCDIR}/examples)

install(FILES ${CMAKE_SOURCE_DIR}/contrib/desktop/lorvikmain.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/taskmanager/resources/app_icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME lorvikmain.svg)

# Everything the program folder app/ needs, without tests or benchmarks: what scripts/run.sh
# builds for the demo.
add_custom_target(program_folder)
foreach(part ${lorvik_installed_programs} ${lorvik_installed_libraries} program_folder_data twe-dict
        websiteclassify_table)
  if(TARGET ${part})
    add_dependencies(program_folder ${part})
  endif()
endforeach()
