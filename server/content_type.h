#pragma once
// The content type the system's MIME database registers for a file extension.
#include <string>

// `strExtension` starts with its dot (".txt"); empty when nothing is registered for it.
std::string LookupRegisteredContentType(const std::string& strExtension);
