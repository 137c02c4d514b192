/*
 * Turns the outcome and error enumerators of the advertising service into fixed upper-case names,
 * which `sdk.cpp` puts in its log line for a failed initialisation. Each function returns a view
 * of a string literal, so the result stays valid for the whole run and needs no copy.
 */
#include "advertising/advertising_service.hpp"

namespace zelvane {

std::string_view ad_completion_name(AdCompletion completion) {
  switch (completion) {
  case AdCompletion::completed:
    return "COMPLETED";
  case AdCompletion::skipped:
    return "SKIPPED";
  case AdCompletion::unknown:
    return "UNKNOWN";
  }
  // Reached only by a value that is no enumerator, such as one cast from an integer; it then reads
  // as the unknown outcome.
  return "UNKNOWN";
}

std::string_view ad_error_name(AdInitError error) {
  switch (error) {
  case AdInitError::internal_error:
    return "INTERNAL_ERROR";
  case AdInitError::invalid_argument:
    return "INVALID_ARGUMENT";
  }
  return "INTERNAL_ERROR";
}

std::string_view ad_error_name(AdLoadError error) {
  switch (error) {
  case AdLoadError::not_initialized:
    return "NOT_INITIALIZED";
  case AdLoadError::invalid_argument:
    return "INVALID_ARGUMENT";
  case AdLoadError::internal_error:
    return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

std::string_view ad_error_name(AdShowError error) {
  switch (error) {
  case AdShowError::not_initialized:
    return "NOT_INITIALIZED";
  case AdShowError::not_ready:
    return "NOT_READY";
  case AdShowError::already_showing:
    return "ALREADY_SHOWING";
  case AdShowError::internal_error:
    return "INTERNAL_ERROR";
  }
  return "INTERNAL_ERROR";
}

} // namespace zelvane
