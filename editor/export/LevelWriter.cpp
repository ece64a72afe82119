#include "export/LevelWriter.h"

#include "shell/SceneModel.h"

#include <cmath>

namespace {

// Readers take the first two doubles of the file with this precision.
constexpr int kShortDoubles = 2;

std::string FieldText(const Field& f)
{
    std::string text;
    if (f.staticObject >= 0)
        text = "неподвижный объект «" + g_StaticName[f.staticObject] + "», ";
    if (f.autonomousObject >= 0)
        text = "автономный объект «" + g_AutonomousName[f.autonomousObject] + "», ";
    if (f.point > 0)
        text += "точка " + std::to_string(f.point) + ", ";
    return text + f.label;
}

}  // namespace

void LevelWriter::Double(double v, const Field& field)
{
    if (!std::isfinite(v) && m_badField.empty())
        m_badField = FieldText(field);
    // The text writer shortens its own first double; the second is ours.
    if (m_doubles++ == kShortDoubles - 1) {
        m_text.Buffer() += FormatDouble(v, kFirstDoubleDigits);
        m_text.Buffer() += ' ';
        return;
    }
    m_text.Double(v);
}

bool LevelWriter::Problem(std::string& problem) const
{
    if (!m_badField.empty()) {
        problem = "Уровень не записан: не число в поле «" + m_badField + "».";
        return true;
    }
    if (m_text.Fault() == TextWriter::Problem::UnstorableName) {
        problem = "Уровень не записан: имя рисунка не может быть записано в файл уровня.";
        return true;
    }
    return false;
}
