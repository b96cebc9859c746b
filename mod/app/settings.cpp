/*
 * Holds the fixed table of countries a user can pick from, pairing each display name with its
 * two-letter code.
 */
#include "mod/app/settings.h"

namespace mod {

const std::vector<Country>& countries()
{
    // Built on the first call and shared by reference afterwards, so references into it stay valid
    // until the program exits. The first row carries the default countrycode of Settings.
    static const std::vector<Country> table = {
        {"United States", "US"}, {"Great Britain", "GB"}, {"Germany", "DE"}, {"France", "FR"},   {"Argentina", "AR"},
        {"Austria", "AT"},       {"Australia", "AU"},     {"Belgium", "BE"}, {"Brazil", "BR"},   {"Canada", "CA"},
        {"Switzerland", "CH"},   {"Denmark", "DK"},       {"Spain", "ES"},   {"Finnland", "FI"}, {"Hongkong", "HK"},
        {"India", "IN"},         {"Italy", "IT"},         {"Japan", "JP"},   {"Mexico", "MX"},   {"Netherlands", "NL"},
        {"Singapur", "SG"},      {"Norway", "NO"},        {"Poland", "PL"},  {"Russia", "RU"},   {"Sweden", "SE"},
        {"Turkey", "TR"},        {"South Africa", "ZA"},
    };
    return table;
}

} // namespace mod
