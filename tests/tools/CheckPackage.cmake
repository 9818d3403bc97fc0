# Builds the Debian package of the build tree with CPack into a scratch folder and checks its
# metadata and contents (scripts/package.sh also runs lintian on a release build).
#   cmake -DBUILD=<build tree> -DOUT=<folder to use> -DBINDIR=<bin or games> -P CheckPackage.cmake
file(REMOVE_RECURSE ${OUT})
find_program(CPACK cpack HINTS ${CMAKE_COMMAND}/.. REQUIRED)
find_program(DPKG_DEB dpkg-deb REQUIRED)
execute_process(COMMAND ${CPACK} -G DEB -B ${OUT} WORKING_DIRECTORY ${BUILD}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()
file(GLOB debs ${OUT}/cantovo_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one cantovo_*.deb in ${OUT}, found: ${debs}")
endif()

function(field name expected_regex)
  execute_process(COMMAND ${DPKG_DEB} --field ${debs} ${name} OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT value MATCHES "${expected_regex}")
    message(FATAL_ERROR "${name}: '${value}' does not match '${expected_regex}'")
  endif()
endfunction()
field(Package "^cantovo$")
field(Section "^games$")
field(Architecture "^[a-z0-9]+$")
field(Maintainer ".+<.+@.+>")
field(Description "^karaoke singing game")
# Read from the programs' shared libraries, plus the GL driver loaded at run time.
foreach(dep libc6 libsdl2-2.0-0 "libqt6widgets6" "libavcodec59" "libicu72" "libgl1-mesa-dri")
  field(Depends "(^|, )${dep}( |,|$)")
endforeach()

execute_process(COMMAND ${DPKG_DEB} --contents ${debs} OUTPUT_VARIABLE contents)
foreach(path ./usr/${BINDIR}/cantovo ./usr/${BINDIR}/cantovo-tools ./usr/${BINDIR}/cantovo-cli ./usr/share/cantovo/Themes/
    ./usr/share/cantovo/Songs/ ./usr/share/cantovo/Resources/ ./usr/share/applications/cantovo.desktop
    ./usr/share/applications/cantovo-tools.desktop ./usr/share/metainfo/org.cantovo.Cantovo.metainfo.xml
    ./usr/share/icons/hicolor/256x256/apps/cantovo.png ./usr/share/man/man6/cantovo.6.gz
    ./usr/share/doc/cantovo/copyright ./usr/share/doc/cantovo/changelog.gz)
  string(FIND "${contents}" " ${path}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}")
  endif()
endforeach()
foreach(stray portable.txt config.ini /tests/ /assetgen/ Cantovo.log)
  string(FIND "${contents}" "${stray}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the package holds ${stray}")
  endif()
endforeach()
# Files owned by root, as dpkg installs them.
if(contents MATCHES "\n[-dlrwx]+ [^r][^ ]*/")
  message(FATAL_ERROR "files not owned by root:\n${contents}")
endif()
file(REMOVE_RECURSE ${OUT})
