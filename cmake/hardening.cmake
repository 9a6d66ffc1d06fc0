# The hardening a distribution asks of its programs, for the targets of the directory that
# includes this and of those below it: position-independent executables, the strong stack
# protector and stack clash probes, branch protection, fortified C library calls, and
# relocations that are read-only after start (full RELRO, every symbol bound at once).
# CXXFLAGS and LDFLAGS given to the first cmake run are used beside these.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong)
check_cxx_compiler_flag(-fstack-clash-protection QUILM_HAS_STACK_CLASH_PROTECTION)
if(QUILM_HAS_STACK_CLASH_PROTECTION)
    add_compile_options(-fstack-clash-protection)
endif()
# Branch protection where the processor has it (x86 CET).
check_cxx_compiler_flag(-fcf-protection=full QUILM_HAS_CF_PROTECTION)
if(QUILM_HAS_CF_PROTECTION)
    add_compile_options(-fcf-protection=full)
endif()

# The fortified calls need an optimised build, and the sanitizers check the same calls their
# own way. A _FORTIFY_SOURCE given in CXXFLAGS is left as it is; one that the compiler sets of
# itself is replaced, so that it is never defined twice.
if(NOT QUILM_SANITIZE AND NOT QUILM_FUZZ AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>
                        $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()

add_link_options(LINKER:-z,relro LINKER:-z,now)
