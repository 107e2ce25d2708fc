#pragma once
// The full C++ name of a type ("core::GameSetting"), for objects named after a class.
#include <string>
#include <typeinfo>

namespace engine {

/// The demangled, namespace-qualified name of `type`; the raw name if demangling fails.
[[nodiscard]] std::string FullTypeName(const std::type_info& type);

template <class T>
[[nodiscard]] std::string FullTypeName() {
  return FullTypeName(typeid(T));
}

}  // namespace engine
