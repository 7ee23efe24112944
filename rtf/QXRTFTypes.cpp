/*
 * Names an error code by using it as an index into a table, so the names must keep the
 * enumerators' order.
 */
#include "rtf/QXRTFTypes.h"

#include <iterator>

namespace quire {

namespace {

constexpr std::string_view ErrorCodeNames[] = {
    "rtf_ec_OK",
    "rtf_ec_StackUnderflow",
    "rtf_ec_StackOverflow",
    "rtf_ec_UnmatchedBrace",
    "rtf_ec_InvalidHex",
    "rtf_ec_BadTable",
    "rtf_ec_Assertion",
    "rtf_ec_EndOfFile",
    "rtf_ec_FileOpenError",
    "rtf_ec_Exception",
    "rtf_ec_InvalidPicture",
    "rtf_ec_Aborted",
};

} // namespace

std::string_view RTFErrorCodeName(TQXRTFErrorCode Code) {
  // The twelve names cover codes 0 to 11; 12 already gives "?".
  return Code < std::size(ErrorCodeNames) ? ErrorCodeNames[Code] : std::string_view("?");
}

} // namespace quire
