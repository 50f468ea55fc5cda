/*
 * Prints the plug-in's parameters: a header line with the class, binary and count, a column line,
 * then one tab-separated row per parameter with plain values at ten significant digits.
 */
#include "ParameterListing.h"

#include <iomanip>

namespace render {

void printParameterList(const PluginInstance& plugin, std::ostream& out) {
    const auto parameters = plugin.parameters();
    out << "# " << plugin.className() << " (" << plugin.binaryPath() << "): " << parameters.size()
        << " parameters\n";
    out << "# id\ttitle\tunits\tdefault\tmin\tmax\tsteps\tflags\n";
    // Saved so the hex switch used for each row's flags is undone for the caller once the rows are
    // printed.
    const auto flags = out.flags();
    out << std::setprecision(10);
    for (const ParameterDescription& p : parameters) {
        out << std::dec << p.id << '\t' << p.title << '\t' << p.units << '\t' << p.defaultPlain << '\t' << p.minPlain
            << '\t' << p.maxPlain << '\t' << p.stepCount << "\t0x" << std::hex << p.flags << std::dec << '\n';
    }
    out.flags(flags);
}

} // namespace render
