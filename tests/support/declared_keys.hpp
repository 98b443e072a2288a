#pragma once
// Content files name fields by the strings the code declares: a declared key that drifts from
// today's text leaves every file that uses it unreadable. A table of DeclaredKeys pins a type's
// keys in declaration order; each test binary instantiates the one test below with its own
// types (include this from one test file per binary: it defines the test).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/fields.hpp"

namespace Testing {

template <class T>
std::vector<std::string> KeysOf() {
  std::vector<std::string> keys;
  for (const auto& field : Engine::Fields<T>::Of().All()) keys.push_back(field.name);
  return keys;
}

struct DeclaredKeys {
  const char* name;
  std::function<std::vector<std::string>()> keys;
  std::vector<std::string> expected;
};

inline void PrintTo(const DeclaredKeys& c, std::ostream* os) { *os << c.name; }

inline std::string DeclaredKeysName(const ::testing::TestParamInfo<DeclaredKeys>& info) {
  return info.param.name;
}

class DeclaredKeysTest : public ::testing::TestWithParam<DeclaredKeys> {};

TEST_P(DeclaredKeysTest, AreTheTextsContentFilesUseInDeclarationOrder) {
  EXPECT_EQ(GetParam().keys(), GetParam().expected);
}

}  // namespace Testing
