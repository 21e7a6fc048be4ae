// The one error type of the skeleton runtime: bad atlas text, bad skeleton JSON, features
// the runtime refuses, unknown names. Messages start with "atlas: " or "skeleton: ".
#pragma once
#include <stdexcept>
#include <string>

namespace eng::skel {

// Thrown by every loader and lookup of the skeleton runtime.
class SkeletonError : public std::runtime_error {
public:
    explicit SkeletonError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace eng::skel
