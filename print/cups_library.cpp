/*
 * Opens libcups at run time and fills one static table of function pointers from it.
 * LoadedCupsLibrary runs Load once and keeps its answer, table or null. Load takes the library's
 * name from LibraryName, so a name set by UseCupsLibraryNamed counts only before that first call.
 */
#include "print/cups_library.h"

#include <dlfcn.h>

#include <utility>

namespace {

// The name is built at first use, so it is ready even for a call made during static
// initialization.
std::string& LibraryName() {
    static std::string name = CUPS_LIBRARY_NAME;
    return name;
}

// Finds `symbol` in `library` as a function of the type of `function`; false when it is absent.
template <typename Function>
bool Find(void* library, const char* symbol, Function& function) {
    // POSIX has dlsym hand back functions as object pointers.
    function = reinterpret_cast<Function>(::dlsym(library, symbol));
    return function != nullptr;
}

// Loads the library and finds every function; null when either fails. The library stays
// loaded: its functions are called until the program ends.
const CupsLibrary* Load() {
    // RTLD_NOW resolves undefined functions here, so a missing one fails the load rather than a
    // later call.
    void* library = ::dlopen(LibraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static CupsLibrary cups{};
    // The chain stops at the first symbol not found. A field added to CupsLibrary needs its own
    // Find here, or it stays null while the load still succeeds.
    const bool found = Find(library, "cupsDoRequest", cups.cupsDoRequest) &&
                       Find(library, "cupsEncryption", cups.cupsEncryption) &&
                       Find(library, "cupsGetDefault2", cups.cupsGetDefault2) &&
                       Find(library, "cupsGetResponse", cups.cupsGetResponse) &&
                       Find(library, "cupsLastError", cups.cupsLastError) &&
                       Find(library, "cupsLastErrorString", cups.cupsLastErrorString) &&
                       Find(library, "cupsServer", cups.cupsServer) &&
                       Find(library, "cupsSetPasswordCB2", cups.cupsSetPasswordCB2) &&
                       Find(library, "cupsStartDocument", cups.cupsStartDocument) &&
                       Find(library, "cupsUser", cups.cupsUser) &&
                       Find(library, "cupsWriteRequestData", cups.cupsWriteRequestData) &&
                       Find(library, "httpAssembleURIf", cups.httpAssembleURIf) &&
                       Find(library, "httpClose", cups.httpClose) &&
                       Find(library, "httpConnect2", cups.httpConnect2) &&
                       Find(library, "httpGetFd", cups.httpGetFd) &&
                       Find(library, "httpSetTimeout", cups.httpSetTimeout) &&
                       Find(library, "ippAddInteger", cups.ippAddInteger) &&
                       Find(library, "ippAddString", cups.ippAddString) &&
                       Find(library, "ippDelete", cups.ippDelete) &&
                       Find(library, "ippErrorString", cups.ippErrorString) &&
                       Find(library, "ippFindAttribute", cups.ippFindAttribute) &&
                       Find(library, "ippGetInteger", cups.ippGetInteger) &&
                       Find(library, "ippGetStatusCode", cups.ippGetStatusCode) &&
                       Find(library, "ippNewRequest", cups.ippNewRequest) &&
                       Find(library, "ippPort", cups.ippPort);
    // Pointers found before the failure may dangle once the library is closed, so the half-filled
    // table is not handed out.
    if (!found) {
        ::dlclose(library);
        return nullptr;
    }
    return &cups;
}

}  // namespace

const CupsLibrary* LoadedCupsLibrary() {
    // The language runs this initializer once even when threads arrive together; the others wait
    // for its result.
    static const CupsLibrary* const cups = Load();
    return cups;
}

void UseCupsLibraryNamed(std::string name) { LibraryName() = std::move(name); }
