// The text writer of the level file, shared by its section writers: the
// file's two short doubles, the image-name rule of a game build, and the
// first non-finite number remembered with the field it belongs to.
#pragma once

#include "documents/TextFormat.h"
#include "export/LevelExport.h"

#include <string>
#include <vector>

// Which number a field is, for the refusal of a non-finite one.
struct Field {
    const char* label;
    int point = 0;  // 1-based point, 0 none
    int staticObject = -1;
    int autonomousObject = -1;
};

class LevelWriter {
public:
    // `images`, when given, receives every image path named, as the project
    // holds it, in file order.
    explicit LevelWriter(std::string& bytes, std::vector<std::string>* images = nullptr)
        : m_text(bytes), m_images(images)
    {
    }

    void Int(int v) { m_text.Int(v); }
    void Double(double v, const Field& field);
    void Point(const ExportedPoint& p, const Field& field)
    {
        Double(p.x, field);
        Double(p.y, field);
        Double(p.z, field);
    }
    void ImageName(const std::string& path)
    {
        if (m_images)
            m_images->push_back(path);
        m_text.NameLine(kNameMarker, BuildImageName(path));
    }
    void LineEnd() { m_text.LineEnd(); }

    // True, with the refusal (Russian, for a stop box), when a number was not
    // finite or a name could not be stored.
    bool Problem(std::string& problem) const;

private:
    TextWriter m_text;
    int m_doubles = 0;
    std::string m_badField;
    std::vector<std::string>* m_images;
};
