// The scripts of the late families, which are built and so no longer record
// their calls: the dispatch tests' expected stand-in calls without them (their
// spawns are tested in LateEffectScriptsTest.cpp).
#pragma once
#include <set>
#include <string>

// Takes calls joined by "; " and returns the remaining ones in their order, arguments included:
// "Script222(1); Other(2); Script300()" becomes "Other(2)".
inline std::string WithoutLateScripts(const std::string& calls) {
    // Built once, on the first call. Names are matched whole, so Script226B needs its own entry
    // beside Script226.
    static const std::set<std::string> built = {
        "AddCylinderRing", "Script222", "Script223", "Script224", "Script226", "Script226B", "Script227",
        "Script228",       "Script239", "Script242", "Script244", "Script253", "Script261",  "Script262",
        "Script264",       "Script265", "Script267", "Script274", "Script276", "Script277",  "Script278",
        "Script280",       "Script283", "Script295", "Script300", "Script302", "Script303",  "Script304",
        "Script310",       "Script312", "Script314", "Script315", "Script316", "Script317",  "Script318",
        "Script321",       "Script326", "Script329", "Script334", "Script335", "Script336",  "Script339",
        "Script340",       "Script342", "Script343", "Script344", "Script345", "Script346",  "Script348",
        "Script361",       "Script363", "Script374", "Script388", "Script389", "Script393",  "Script408",
        "Script409",       "Script411", "Script411B", "Script412", "Script436", "Script437", "Script438",
        "Script439",       "Script453", "Script487"};
    std::string out;
    std::size_t from = 0;
    while (from < calls.size()) {
        std::size_t end = calls.find("; ", from);
        // The last call has no separator after it and runs to the end of the string.
        if (end == std::string::npos) end = calls.size();
        const std::string call = calls.substr(from, end - from);
        // The name is the text before the parenthesis; without one, the whole call is the name.
        if (!built.count(call.substr(0, call.find('(')))) {
            // The separator goes before each kept call but the first, so dropped calls leave no
            // stray "; ".
            if (!out.empty()) out += "; ";
            out += call;
        }
        // After the last call this lies past the size, which ends the loop.
        from = end + 2;
    }
    return out;
}
