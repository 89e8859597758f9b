/*
 * Walks the PanelFields table: the constructor sets each TPanelTexts member to its row's default
 * through the row's member pointer, and each lookup scans the rows in order.
 */
#include "scene/fields.h"

#include <algorithm>

TPanelTexts::TPanelTexts()
{
    for (const TPanelField& field : PanelFields)
        this->*field.Member = field.Default;
}

const TPanelField* FieldByOption(std::string_view option)
{
    // Testing IsTypedField first keeps an empty option from matching the y to row.
    for (const TPanelField& field : PanelFields)
        if (IsTypedField(field) && option == field.Option)
            return &field;
    return nullptr;
}

const TPanelField& FieldOf(std::string TPanelTexts::*member)
{
    for (const TPanelField& field : PanelFields)
        if (field.Member == member)
            return field;
    // Every text of TPanelTexts has its row.
    return PanelFields.front();
}

bool IsFormulaField(const TPanelField& field)
{
    return std::find(FormulaMembers.begin(), FormulaMembers.end(), field.Member) != FormulaMembers.end();
}
