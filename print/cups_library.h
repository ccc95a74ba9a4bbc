#pragma once

#include <cups/cups.h>

#include <string>

// The functions of libcups that the printer layer calls, found in the library once it is
// loaded. The program does not link libcups: it is loaded at the first hard copy, so that a
// run that prints nothing never pays for it and its thirty libraries.
struct CupsLibrary {
    decltype(&::cupsDoRequest) cupsDoRequest;
    decltype(&::cupsEncryption) cupsEncryption;
    decltype(&::cupsGetDefault2) cupsGetDefault2;
    decltype(&::cupsGetResponse) cupsGetResponse;
    decltype(&::cupsLastError) cupsLastError;
    decltype(&::cupsLastErrorString) cupsLastErrorString;
    decltype(&::cupsServer) cupsServer;
    decltype(&::cupsSetPasswordCB2) cupsSetPasswordCB2;
    decltype(&::cupsStartDocument) cupsStartDocument;
    decltype(&::cupsUser) cupsUser;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData;
    decltype(&::httpAssembleURIf) httpAssembleURIf;
    decltype(&::httpClose) httpClose;
    decltype(&::httpConnect2) httpConnect2;
    decltype(&::httpGetFd) httpGetFd;
    decltype(&::httpSetTimeout) httpSetTimeout;
    decltype(&::ippAddInteger) ippAddInteger;
    decltype(&::ippAddString) ippAddString;
    decltype(&::ippDelete) ippDelete;
    decltype(&::ippErrorString) ippErrorString;
    decltype(&::ippFindAttribute) ippFindAttribute;
    decltype(&::ippGetInteger) ippGetInteger;
    decltype(&::ippGetStatusCode) ippGetStatusCode;
    decltype(&::ippNewRequest) ippNewRequest;
    decltype(&::ippPort) ippPort;
};

// The library's name as the dynamic loader finds it: the ABI of the headers built against.
inline constexpr const char* CUPS_LIBRARY_NAME = "libcups.so.2";

// libcups, loaded at the first call and kept for the rest of the run; null when it cannot be
// loaded or lacks one of the functions, and then each later call answers null at once.
// Safe to call from any thread.
const CupsLibrary* LoadedCupsLibrary();

// The library the next first call loads instead of CUPS_LIBRARY_NAME, for a test that needs
// one that is missing; call it before any hard copy.
void UseCupsLibraryNamed(std::string name);
