# Every outside library the build uses, found once, here. A missing one stops the configure step
# with its name and the Debian package that brings it (`make` installs them all).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

# doubledrop_pkg(<prefix> <pkg-config module> <Debian package>): PkgConfig::<prefix>, or a
# configure error naming both.
function(doubledrop_pkg prefix module debian)
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET GLOBAL ${module})
    if(NOT ${prefix}_FOUND)
        message(FATAL_ERROR "Missing library: ${module} (pkg-config). Install ${debian}.")
    endif()
endfunction()

doubledrop_pkg(DD_SDL2 sdl2 libsdl2-dev)
doubledrop_pkg(DD_SDL2_MIXER SDL2_mixer libsdl2-mixer-dev)
doubledrop_pkg(DD_SDL2_TTF SDL2_ttf libsdl2-ttf-dev)
doubledrop_pkg(DD_EPOXY epoxy libepoxy-dev)
doubledrop_pkg(DD_BULLET bullet libbullet-dev)
doubledrop_pkg(DD_STB stb libstb-dev)
# The build-time music: a General MIDI synthesizer and the Ogg Vorbis encoder (artgen only).
doubledrop_pkg(DD_FLUIDSYNTH fluidsynth libfluidsynth-dev)
doubledrop_pkg(DD_VORBISENC "vorbisenc;vorbis;ogg" libvorbis-dev)
# Regular expressions with named groups, for the crash reporter.
doubledrop_pkg(DD_PCRE2 libpcre2-8 libpcre2-dev)
# Fonts of the system, for the glyphs the bundled font lacks.
doubledrop_pkg(DD_FONTCONFIG fontconfig libfontconfig-dev)

# Stack traces: Boost.Stacktrace over libbacktrace reads names and lines from the debug info.
find_package(Boost 1.74 QUIET COMPONENTS stacktrace_backtrace)
if(NOT Boost_stacktrace_backtrace_FOUND)
    message(FATAL_ERROR "Missing library: Boost.Stacktrace (libbacktrace). Install libboost-stacktrace-dev.")
endif()

if(DOUBLEDROP_BENCHMARKS)
    find_package(benchmark REQUIRED)
endif()
