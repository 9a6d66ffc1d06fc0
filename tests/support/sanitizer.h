// QUILM_UNDER_ASAN is defined in a build with AddressSanitizer, whichever compiler made it:
// gcc says so through a macro, clang through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QUILM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILM_UNDER_ASAN 1
#endif
#endif
