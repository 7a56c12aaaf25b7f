// The build's artifacts folder, where tests keep their screenshots: two
// folders above the test program's own (each test runs in a fresh working
// folder, so a relative path would miss it).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The path of a file of that name in the artifacts folder, made when missing.
std::string ArtifactPath(const std::string& name);
// Writes the bytes to the artifact of that name; false when it cannot.
bool WriteArtifact(const std::string& name, const std::vector<std::uint8_t>& bytes);
