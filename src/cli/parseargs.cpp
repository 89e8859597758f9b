/*
 * Splits a command's arguments, from index first on, into option and value pairs kept in the order
 * given and positional arguments. LastValue then picks the value a command uses, which is the last
 * one given.
 */
#include "cli/parseargs.h"

#include <algorithm>

TOutcome<TParsedArgs> ParseArgs(const std::vector<std::string>& args, size_t first,
                                const std::vector<std::string>& known,
                                const std::vector<std::string>& flags)
{
    TParsedArgs parsed;
    bool optionsEnded = false;
    for (size_t i = first; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Flags are checked before the known options, so a name in both lists takes no value.
        if (!optionsEnded && std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            parsed.Options.emplace_back(arg, "");
            continue;
        }
        bool matched = false;
        for (const std::string& name : known) {
            if (optionsEnded)
                break;
            if (arg == name) {
                if (i + 1 >= args.size())
                    return TOutcome<TParsedArgs>::Failure("option " + name + " needs a value");
                // The ++i consumes the next argument whatever it is, so "--r --s" gives --r the
                // value "--s".
                parsed.Options.emplace_back(name, args[++i]);
                matched = true;
            } else if (arg.size() > name.size() && arg.compare(0, name.size() + 1, name + "=") == 0) {
                parsed.Options.emplace_back(name, arg.substr(name.size() + 1));
                matched = true;
            }
            if (matched)
                break;
        }
        if (matched)
            continue;
        // Only text longer than "--" can be an unknown option: "-2" and "-" stay positional, as
        // does everything after "--".
        if (!optionsEnded && arg.size() > 2 && arg.compare(0, 2, "--") == 0)
            return TOutcome<TParsedArgs>::Failure("unknown option " + arg);
        parsed.Positional.push_back(arg);
    }
    return parsed;
}

std::optional<std::string> LastValue(const TParsedArgs& parsed, const std::string& name)
{
    std::optional<std::string> value;
    for (const auto& [given, text] : parsed.Options)
        if (given == name)
            value = text;
    return value;
}
