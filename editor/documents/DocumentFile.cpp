// The texts of the four document kinds and the document's file state.
#include "documents/DocumentFile.h"

int g_DocumentHasPath = 0;
int g_SaveToKnownPath = 0;

namespace {

const DocumentKindTexts kKindTexts[] = {
    {"orv", "Проект (*.orv*)| *.orv* ||", "*.orv*", "Ortavel ( проект )  -  [  ", "Сохранение проекта..."},
    {"yob", "Управляемый объект (*.yob*)| *.yob* ||", "*.yob*", "Ortavel ( управляемый объект )  -  [  ",
     "Сохранение упр. объекта..."},
    {"aob", "Автономно управляемый объект (*.aob*)| *.aob* ||", "*.aob*",
     "Ortavel ( автономно управляемый объект )  -  [  ", "Сохранение авт. упр. объекта..."},
    {"nob", "Неподвижный объект (*.nob*)| *.nob* ||", "*.nob*", "Ortavel ( неподвижный объект )  -  [  ",
     "Сохранение неподвижного объекта..."},
};

}  // namespace

const DocumentKindTexts& KindTexts(int kind)
{
    if (kind < DOC_PROJECT || kind > DOC_STATIC_OBJECT)
        kind = DOC_PROJECT;
    return kKindTexts[kind - DOC_PROJECT];
}

std::string DocumentTitle(int kind, const std::string& fileName)
{
    return KindTexts(kind).titlePrefix + fileName + kTitleSuffix;
}
