#include "cli/vectorpicture.h"

#include <algorithm>
#include <ostream>

#include "pass/pass.h"

TVectorFormat ChooseVectorFormat(const std::string& fileName, const std::string& formatName,
                                 bool standardOutput)
{
    if (!formatName.empty())
        return VectorFormatFromName(formatName);
    return standardOutput ? TVectorFormat::Unknown : VectorFormatFromFileName(fileName);
}

const std::string& ExactVectorProblem()
{
    // Splitting the polygons where they cross would be the other way; whole
    // polygons keep the file as the painter drew it.
    static const std::string problem =
        "--hidden exact decides pixel by pixel which quad shows, but an SVG or PDF picture "
        "is whole polygons painted in order; use --hidden painter, or a PNG";
    return problem;
}

TOutcome<> WriteVectorPicture(const TDraw3D& view, const std::vector<TPaintedTriangle>& painted,
                              const std::string& fileName, bool standardOutput, TVectorFormat format,
                              std::ostream& out)
{
    TVectorPicture picture{painted, view.BitmapWidth(), view.BitmapHeight()};
    std::copy(BackgroundColor, BackgroundColor + 3, picture.Background);
    if (!standardOutput)
        return WriteVector(picture, fileName, format);
    // Standard output gets the bytes as they are; its failure is found where
    // every output is checked, once the command is over.
    const TOutcome<std::vector<uint8_t>> bytes = EncodeVector(picture, format);
    if (!bytes.Ok())
        return TOutcome<>::Failure(bytes.Message());
    out.write(reinterpret_cast<const char*>(bytes.Value().data()),
              static_cast<std::streamsize>(bytes.Value().size()));
    return {};
}
