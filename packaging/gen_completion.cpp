// Writes the bash completion of ostrel-cli from its template, with the variable names
// taken from the dictionary table itself, so that the two can never drift apart.
// usage: ostrel_gen_completion TEMPLATE OUTPUT
// The template's @OSTREL_VARIABLE_NAMES@ becomes every name, @OSTREL_ARRAY_NAMES@ the
// names of the variables that have indexes.

#include "Dictionary.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

std::string names(bool arraysOnly)
{
    std::string out;
    for (const TVarDescriptor &d : OrviaDictionary) {
        if (arraysOnly && d.VarNmbrArrayIndex == 0)
            continue;
        if (!out.empty())
            out += ' ';
        out += d.Name;
    }
    return out;
}

void replaceAll(std::string &text, const std::string &what, const std::string &with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
        std::cerr << argv[0] << ": cannot read " << argv[1] << "\n";
        return 1;
    }
    replaceAll(text, "@OSTREL_VARIABLE_NAMES@", names(false));
    replaceAll(text, "@OSTREL_ARRAY_NAMES@", names(true));
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::cerr << argv[0] << ": cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
