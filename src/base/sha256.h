#pragma once
// SHA-256 of a byte string, as lower-case hexadecimal (what sha256sum prints),
// so a designer can check a stored I-table against its file with common tools.
#include <string>
#include <string_view>

namespace wayglow {

std::string Sha256Hex(std::string_view bytes);

}  // namespace wayglow
