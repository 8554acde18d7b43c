// Must not compile: a class whose base has a field list and that declares none of its own would
// otherwise read and write none of its base's fields.

#include "platform/reflect/Fields.h"

struct Base {
    int m_Value = 0;
    static void Reflect(rt::Fields<Base>& f) { f.field("m_Value", &Base::m_Value); }
};

struct Derived : Base {};

const rt::FieldList& derived_fields = rt::fields_of<Derived>();
