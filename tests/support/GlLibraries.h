#pragma once
// For test programs that open a display. Closing the display unloads the GL driver, and the
// leak checker, which runs at exit, would then see the driver's remaining allocations with
// no module to name them by (so no suppression could match). After this call every library
// loaded by then stays loaded until exit.

#include <dlfcn.h>
#include <link.h>

namespace testing_support {

inline void keep_loaded_libraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace testing_support
