#include "cli/vectorpicture.h"

#include <ostream>
#include <sstream>

TVectorFormat ChooseVectorFormat(const std::string& fileName, const std::string& formatName,
                                 bool standardOutput)
{
    if (!formatName.empty())
        return VectorFormatFromName(formatName);
    return standardOutput ? TVectorFormat::Unknown : VectorFormatFromFileName(fileName);
}

int DrawVectorPicture(TDraw3D& view, const std::string& fileName, bool standardOutput, TVectorFormat format,
                      const TConsole& console, const std::function<int()>& draw, TPictureFrame* frame)
{
    int drawn = ExitOk;
    const auto paint = [&] {
        drawn = draw();
        // draw has said why already; the code tells the rest.
        return drawn == ExitOk ? TOutcome<>() : TOutcome<>::Failure("the pass did not draw the whole picture");
    };
    TOutcome<> written;
    if (standardOutput) {
        // Standard output gets the picture only once it is complete, as it
        // gets a pixel picture; until then it is held here, a few dozen bytes
        // a quad. A failure to write it is found where every output is
        // checked, once the command is over.
        std::stringstream whole;
        written = PaintVector(whole, format, view, paint, frame);
        if (written.Ok())
            console.Out.write(whole.view().data(), static_cast<std::streamsize>(whole.view().size()));
    } else {
        written = WriteVectorFile(fileName, format, view, paint, frame);
    }
    if (drawn != ExitOk)
        return drawn;
    if (!written.Ok()) {
        console.Err << "parasurf-cli: " << written.Message() << "\n";
        return ExitCantCreate;
    }
    return ExitOk;
}
