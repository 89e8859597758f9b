#include "files/vectorfile.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include "files/filename.h"
#include "platform/safefile.h"

namespace {

using TBytes = std::vector<uint8_t>;

// One pixel: two neighbours' strokes then cover the whole of every pixel
// their common edge crosses.
constexpr double SeamStroke = 1.0;

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<TBytes*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* CreateSurface(TVectorFormat format, TBytes& bytes, int32_t width, int32_t height)
{
    if (format == TVectorFormat::Pdf)
        return cairo_pdf_surface_create_for_stream(AppendBytes, &bytes, width, height);
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, width, height);
    // Pixels, not points: a reader shows the SVG at the pixel picture's size.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    return surface;
}

void SetColor(cairo_t* cr, uint8_t red, uint8_t green, uint8_t blue)
{
    cairo_set_source_rgb(cr, red / 255.0, green / 255.0, blue / 255.0);
}

void Draw(cairo_t* cr, const TVectorPicture& picture)
{
    SetColor(cr, picture.Background[0], picture.Background[1], picture.Background[2]);
    cairo_paint(cr);
    // Round joins: a mitred stroke would stick out far beyond a thin
    // triangle's sharp corner.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, SeamStroke);
    for (const TPaintedTriangle& t : picture.Triangles) {
        cairo_move_to(cr, t.Corner[0].u, t.Corner[0].v);
        cairo_line_to(cr, t.Corner[1].u, t.Corner[1].v);
        cairo_line_to(cr, t.Corner[2].u, t.Corner[2].v);
        cairo_close_path(cr);
        SetColor(cr, t.Red, t.Green, t.Blue);
        cairo_fill_preserve(cr);
        cairo_stroke(cr);
    }
}

} // namespace

TVectorFormat VectorFormatFromFileName(const std::string& fileName)
{
    if (HasExtension(fileName, ".svg"))
        return TVectorFormat::Svg;
    if (HasExtension(fileName, ".pdf"))
        return TVectorFormat::Pdf;
    return TVectorFormat::Unknown;
}

TVectorFormat VectorFormatFromName(const std::string& name)
{
    const std::string lower = Lower(name);
    if (lower == "svg")
        return TVectorFormat::Svg;
    if (lower == "pdf")
        return TVectorFormat::Pdf;
    return TVectorFormat::Unknown;
}

TOutcome<std::vector<uint8_t>> EncodeVector(const TVectorPicture& picture, TVectorFormat format)
{
    using TResult = TOutcome<std::vector<uint8_t>>;
    if (format == TVectorFormat::Unknown)
        return TResult::Failure("unknown vector format");
    TBytes bytes;
    cairo_surface_t* surface = CreateSurface(format, bytes, picture.Width, picture.Height);
    cairo_t* cr = cairo_create(surface);
    Draw(cr, picture);
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    // The file is complete only once the surface is finished.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return TResult::Failure(std::string("cannot draw the vector picture: ") + cairo_status_to_string(status));
    return bytes;
}

TOutcome<> WriteVector(const TVectorPicture& picture, const std::string& fileName, TVectorFormat format)
{
    const TOutcome<std::vector<uint8_t>> bytes = EncodeVector(picture, format);
    if (!bytes.Ok())
        return TOutcome<>::Failure(bytes.Message());
    return WriteFileSafely(fileName, bytes.Value());
}
