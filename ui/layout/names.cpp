#include "names.h"

#include <array>

namespace layout {

namespace {

QString Numbered(const char* kind, int number) { return QString::fromLatin1(kind) + QString::number(number); }

}  // namespace

QString TabSheetName(int page) { return Numbered("TabSheet", page); }

QString PictureBoxName(int question)
{
    constexpr std::array firstFive{8, 4, 7, 6, 5};
    return Numbered("Image", question <= 5 ? firstFive[question - 1] : question + 3);
}

QString NumberLabelName(int question) { return Numbered("Label", question == 2 ? 9 : 2 * question + 4); }

QString StemLabelName(int question) { return Numbered("Label", question == 2 ? 8 : 2 * question + 5); }

QString RadioName(int question, int option)
{
    if (question == 1)
        return Numbered("RadioButton", option == 1 ? 5 : option - 1);
    if (question == 47 && option == 5)
        return Numbered("RadioButton", 35);
    return Numbered("RadioButton", 5 * (question - 1) + option);
}

QString BackButtonName(int question) { return Numbered("Button", 2 * question); }

QString ForwardButtonName(int question) { return Numbered("Button", 2 * question + 1); }

QString ProgressBarName(int question)
{
    switch (question) {
    case 20: return Numbered("ProgressBar", 21);
    case 21: return Numbered("ProgressBar", 20);
    case 57: return Numbered("ProgressBar", 58);
    case 58: return Numbered("ProgressBar", 57);
    default: return Numbered("ProgressBar", question);
    }
}

}  // namespace layout
