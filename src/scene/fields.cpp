#include "scene/fields.h"

TPanelTexts::TPanelTexts()
{
    for (const TPanelField& field : PanelFields)
        this->*field.Member = field.Default;
}

const TPanelField* FieldByOption(std::string_view option)
{
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field) && option == field.Option)
            return &field;
    return nullptr;
}
