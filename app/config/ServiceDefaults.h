// Settings built into the program for service type 0 and a few service rules.
// They are ours to choose: neutral addresses and account-id ranges.
#pragma once
#include <cstdint>

namespace service_defaults {

constexpr const char* kPort = "6900";
constexpr const char* kRegistrationWeb = "https://www.quorvale.example/register";
constexpr const char* kMainAccountServer = "127.0.0.1";
constexpr const char* kLocalAccountServer = "127.0.0.1";
constexpr const char* kSecondAccountServer = "127.0.0.1";
constexpr int kMainVersion = 29;
constexpr int kLocalVersion = 14;

// Built-in operator lists: 60 admin ids and 63 yellow ids from these starts.
constexpr std::uint32_t kAdminFirst = 100001;
constexpr int kAdminCount = 60;
constexpr std::uint32_t kYellowFirst = 100001;
constexpr int kYellowCount = 63;

// Ten accounts of service type 6 drawn with the special name colour.
constexpr std::uint32_t kSpecialColourFirst = 200001;
constexpr int kSpecialColourCount = 10;

// Five accounts of service type 0 drawn with the second operator costume.
constexpr std::uint32_t kOperator2First = 100001;
constexpr int kOperator2Count = 5;

}  // namespace service_defaults
